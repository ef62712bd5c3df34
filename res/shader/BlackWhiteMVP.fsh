#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float u_threshold;
void main() {
  vec4 c = texture2D(CC_Texture0, v_texCoord);
  float g = dot(c.rgb, vec3(0.299, 0.587, 0.114)); g = step(u_threshold, g); c = vec4(g, g, g, c.a);
  gl_FragColor = c * v_fragmentColor;
}
