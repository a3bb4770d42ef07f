#include "QYUVDisplayWidget.h"

#include <QDebug>
#include <QOpenGLShader>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QThread>

#include <algorithm>
#include <limits>

namespace {

const char* const kVertexSource =
    "attribute vec4 vertexIn;         attribute vec2 textureIn;         "
    "varying vec2 textureOut;          void main(void)                   {"
    "                                     gl_Position = vertexIn;             "
    "textureOut = textureIn;         }";

const char* const kFragmentSource =
    "        varying vec2 textureOut;         uniform sampler2D tex_y;         uniform sampler2D "
    "tex_u;     "
    "    uniform sampler2D tex_v;         void main(void)         {             vec3 yuv;          "
    "   vec3 "
    "rgb;             yuv.x = texture2D(tex_y, textureOut).r;             yuv.y = texture2D(tex_u, "
    "textureOut).r - 0.5;             yuv.z = texture2D(tex_v, textureOut).r - 0.5;             "
    "rgb = "
    "mat3( 1,       1,         1,                         0,       -0.39465,  2.03211,             "
    "       "
    "     1.13983, -0.58060,  0) * yuv;             gl_FragColor = vec4(rgb, 1);         }";

const GLfloat kVertices[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
// The first row of a frame at the top of the view.
const GLfloat kTexCoords[] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f};

// Grows or shrinks a plane; bytes it adds get the fill, bytes it keeps stay.
void resizePlane(QByteArray& plane, int size, char fill)
{
    const int old = plane.size();
    plane.resize(size);
    if (size > old) std::fill(plane.begin() + old, plane.end(), fill);
}

} // namespace

QYUVDisplayWidget::QYUVDisplayWidget(QWidget* parent) : QOpenGLWidget(parent)
{
    // The planes (megabytes per view, a capture window holds several) are
    // made when a frame or a paint first needs them, not at start-up.
}

void QYUVDisplayWidget::ensurePlanes()
{
    // An empty view is black: no luma, neutral chroma.
    resizePlane(m_y, 2 * m_width * m_height, char(0));
    resizePlane(m_u, m_width * m_height, char(128));
    resizePlane(m_v, m_width * m_height, char(128));
}

QYUVDisplayWidget::~QYUVDisplayWidget()
{
    // The textures belong to this widget's context: release them inside it.
    if (m_textureY && context()) {
        makeCurrent();
        delete m_textureY;
        delete m_textureU;
        delete m_textureV;
        doneCurrent();
    }
}

void QYUVDisplayWidget::setFrameSize(int w, int h)
{
    if (w < 1 || h < 1 || qint64(w) * h > std::numeric_limits<int>::max() / 2) {
        qWarning("QYUVDisplayWidget: frame size %d x %d refused", w, h);
        return;
    }
    m_width = w;
    m_height = h;
    if (!m_y.isEmpty()) ensurePlanes();
}

void QYUVDisplayWidget::convertRow(const uchar* s, int pairs, int lumaOffset, int chromaOffset)
{
    char* y = m_y.data() + lumaOffset;
    char* u = m_u.data() + chromaOffset;
    char* v = m_v.data() + chromaOffset;
    for (int k = 0; k < pairs; ++k, s += 4) {
        u[k] = char(s[0]);
        y[2 * k] = char(s[1]);
        v[k] = char(s[2]);
        y[2 * k + 1] = char(s[3]);
    }
}

bool QYUVDisplayWidget::setFrame(const uchar* data, int length)
{
    // The planes are shared with paintGL: a capture thread must hand its
    // frame over through the event loop, never write them itself.
    if (QThread::currentThread() != thread()) {
        qWarning("QYUVDisplayWidget: frame from a foreign thread dropped");
        return false;
    }
    if (!data || length < 0) return false;
    ensurePlanes();
    const int half = m_half == 0 ? 1 : 0;
    const int pixels = std::min(m_width * m_height, length / 2);
    // Bounded by the chroma half too, so an odd width never spills over.
    const int pairs = std::min(pixels / 2, chromaHalfBytes());
    convertRow(data, pairs, half * m_width * m_height, half * chromaHalfBytes());
    m_half = half;
    update();
    return true;
}

bool QYUVDisplayWidget::setCapturedFrame(const uchar* data, int length, int width, int height,
                                         int rowBytes, uint32_t pixelFormat)
{
    // Anything else drawn as U Y V Y would show as noise or a torn picture.
    if (pixelFormat != kFormat2vuy || width != m_width || height != m_height ||
        rowBytes < 2 * width || !data || qint64(length) < qint64(rowBytes) * height) {
        return false;
    }
    if (rowBytes == 2 * width) return setFrame(data, length);
    if (QThread::currentThread() != thread()) return false;
    ensurePlanes();
    const int half = m_half == 0 ? 1 : 0;
    for (int row = 0; row < height; ++row)
        convertRow(data + qint64(row) * rowBytes, width / 2, half * width * height + row * width,
                   half * chromaHalfBytes() + row * (width / 2));
    m_half = half;
    update();
    return true;
}

void QYUVDisplayWidget::initializeGL()
{
    initializeOpenGLFunctions();
    glEnable(GL_DEPTH_TEST);
    try {
        m_vertexShader = new QOpenGLShader(QOpenGLShader::Vertex, this);
        if (!m_vertexShader->compileSourceCode(kVertexSource)) throw YUVOGlException();
        m_fragmentShader = new QOpenGLShader(QOpenGLShader::Fragment, this);
        if (!m_fragmentShader->compileSourceCode(kFragmentSource)) throw YUVOGlException();
    } catch (const YUVOGlException&) {
        qWarning("QYUVDisplayWidget: compiling the YUV shaders failed; the view stays empty");
        return;
    }

    m_program = new QOpenGLShaderProgram(this);
    m_program->addShader(m_fragmentShader);
    m_program->addShader(m_vertexShader);
    m_program->bindAttributeLocation("vertexIn", 0);
    m_program->bindAttributeLocation("textureIn", 1);
    m_program->link();
    m_program->bind();
    m_locY = m_program->uniformLocation("tex_y");
    m_locU = m_program->uniformLocation("tex_u");
    m_locV = m_program->uniformLocation("tex_v");

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kVertices);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, kTexCoords);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);

    m_textureY = new QOpenGLTexture(QOpenGLTexture::Target2D);
    m_textureU = new QOpenGLTexture(QOpenGLTexture::Target2D);
    m_textureV = new QOpenGLTexture(QOpenGLTexture::Target2D);
    m_textureY->create();
    m_textureU->create();
    m_textureV->create();
    m_idY = m_textureY->textureId();
    m_idU = m_textureU->textureId();
    m_idV = m_textureV->textureId();
}

void QYUVDisplayWidget::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h == 0 ? 1 : h);
    update();
}

void QYUVDisplayWidget::uploadPlane(int unit, QOpenGLTexture* texture, const QByteArray& plane,
                                    int offset, int w, int h)
{
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture->textureId());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                 plane.constData() + offset);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void QYUVDisplayWidget::paintGL()
{
    // The quad is drawn at the same depth every time: without clearing, depth
    // testing would reject every frame after the first.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!m_program) return;
    m_program->bind();
    // Plane rows are packed; half-width chroma rows need not be 4-aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Qt's own painting may have rebound the arrays between frames; the
    // pointers are client memory, so no buffer may stay bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kVertices);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, kTexCoords);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);

    ensurePlanes();
    const int w = m_width;
    const int h = m_height;
    uploadPlane(0, m_textureY, m_y, m_half * w * h, w, h);
    uploadPlane(1, m_textureU, m_u, m_half * chromaHalfBytes(), w / 2, h);
    uploadPlane(2, m_textureV, m_v, m_half * chromaHalfBytes(), w / 2, h);
    glUniform1i(m_locY, 0);
    glUniform1i(m_locU, 1);
    glUniform1i(m_locV, 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
