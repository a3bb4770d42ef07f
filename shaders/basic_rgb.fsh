#version 120
uniform sampler2D texture;
// Size of the frame (width, height, 1/width, 1/height), for filters that
// need the texel spacing.
uniform vec4 sourceSize;
varying mediump vec4 texc;

void main(void)
{
    gl_FragColor = texture2D(texture, texc.st);
}
