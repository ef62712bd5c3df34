#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture1;
void main() {
  vec4 c = texture2D(CC_Texture0, v_texCoord);
  c.a = texture2D(u_texture1, v_texCoord).r;
  c.rgb = min(c.rgb * 1.6, vec3(1.0));
  gl_FragColor = c * v_fragmentColor;
}
