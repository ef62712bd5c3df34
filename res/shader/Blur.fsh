#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture1;
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleStep;
void main() {
  vec4 c = texture2D(CC_Texture0, v_texCoord);
  c.a = texture2D(u_texture1, v_texCoord).r;
  vec4 s = vec4(0.0); float n = 0.0; float r = blurRadius; float st = max(sampleStep, 1.0); for (float x = -r; x <= r; x += r / st) { for (float y = -r; y <= r; y += r / st) { s += texture2D(CC_Texture0, v_texCoord + vec2(x, y) / resolution); n += 1.0; } } c = s / n;
  gl_FragColor = c * v_fragmentColor;
}
