#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
  vec4 c = texture2D(CC_Texture0, v_texCoord);
  c.rgb = mix(c.rgb, vec3(0.7, 0.9, 1.0), 0.5) * c.a;
  gl_FragColor = c * v_fragmentColor;
}
