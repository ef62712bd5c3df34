#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
  vec4 c = texture2D(CC_Texture0, v_texCoord);
  c.rgb = mix(c.rgb, vec3(0.6, 0.8, 1.0) * dot(c.rgb, vec3(0.333)), 0.6);
  gl_FragColor = c * v_fragmentColor;
}
