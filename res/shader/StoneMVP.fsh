#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
  vec4 c = texture2D(CC_Texture0, v_texCoord);
  float g = dot(c.rgb, vec3(0.299, 0.587, 0.114)); c.rgb = vec3(g * 0.9, g * 0.85, g * 0.8);
  gl_FragColor = c * v_fragmentColor;
}
