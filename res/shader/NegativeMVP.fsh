#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
  vec4 c = texture2D(CC_Texture0, v_texCoord);
  c.rgb = (1.0 - c.rgb) * c.a;
  gl_FragColor = c * v_fragmentColor;
}
