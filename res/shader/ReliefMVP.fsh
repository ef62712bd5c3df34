#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float width;
uniform float height;
void main() {
  vec4 c = texture2D(CC_Texture0, v_texCoord);
  vec2 o = vec2(1.0 / width, 1.0 / height); vec4 d = texture2D(CC_Texture0, v_texCoord - o); c.rgb = vec3(0.5) + (c.rgb - d.rgb); c.rgb = vec3(dot(c.rgb, vec3(0.333)));
  gl_FragColor = c * v_fragmentColor;
}
