#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture1;
uniform float u_threshold;
uniform float u_radius;
uniform vec3 u_outlineColor;
void main() {
  vec4 c = texture2D(CC_Texture0, v_texCoord);
  c.a = texture2D(u_texture1, v_texCoord).r;
  float a = 0.0; for (int i = 0; i < 4; i++) { float ang = float(i) * 1.5708; a += texture2D(CC_Texture0, v_texCoord + vec2(cos(ang), sin(ang)) * u_radius).a; } if (c.a < u_threshold && a > 0.0) c = vec4(u_outlineColor, 1.0);
  gl_FragColor = c * v_fragmentColor;
}
