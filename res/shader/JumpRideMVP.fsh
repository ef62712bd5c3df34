#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float tick;
void main() {
  vec4 c = texture2D(CC_Texture0, v_texCoord);
  c.a = c.a * (0.6 + 0.4 * abs(sin(tick)));
  gl_FragColor = c * v_fragmentColor;
}
