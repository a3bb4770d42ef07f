#include "QGlImageWidget.h"

#include <QGLFormat>
#include <QMatrix4x4>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLPixelTransferOptions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QtDebug>

// The shader resource lives in this static library; outside any namespace as
// Q_INIT_RESOURCE requires.
static void initShaderResources()
{
    Q_INIT_RESOURCE(shaders);
}

namespace {

// One quad, x y z u v per vertex; v = 0 is the frame's first row.
const GLfloat kQuad[4][5] = {
    {0.5f, -0.5f, -0.5f, 1.0f, 1.0f},
    {-0.5f, -0.5f, -0.5f, 0.0f, 1.0f},
    {-0.5f, 0.5f, -0.5f, 0.0f, 0.0f},
    {0.5f, 0.5f, -0.5f, 1.0f, 0.0f},
};

constexpr int kMaxMipLevels = 9;

} // namespace

bool isOpenGLVersionUsable(int major, int minor)
{
    return (major == 1 && minor >= 6) || major >= 2;
}

bool isOpenGLAvailable()
{
    if (!QGLFormat::hasOpenGL()) return false;
    const QGLFormat format;
    return isOpenGLVersionUsable(format.majorVersion(), format.minorVersion());
}

QGlImageWidget::QGlImageWidget(QWidget* parent) : QOpenGLWidget(parent)
{
    initShaderResources();
}

QGlImageWidget::~QGlImageWidget()
{
    // The base class destroys the context after this part of the object is
    // gone; its last signal must not reach us then.
    if (context()) disconnect(context(), nullptr, this, nullptr);
    makeCurrent();
    releaseGlObjects();
    doneCurrent();
}

void QGlImageWidget::onContextAboutToBeDestroyed()
{
    makeCurrent();
    releaseGlObjects();
    doneCurrent();
}

int QGlImageWidget::textureCreations() const
{
    QMutexLocker locker(&m_lock);
    return m_textureCreations;
}

int QGlImageWidget::textureMipLevels() const
{
    QMutexLocker locker(&m_lock);
    return m_texture ? m_texture->mipLevels() : 0;
}

void QGlImageWidget::releaseGlObjects()
{
    // Runs with the context current: from the destructor, and when the widget
    // moves to another window and Qt replaces its context.
    QMutexLocker locker(&m_lock);
    m_glReady = false;
    if (m_vertexBuffer.isCreated()) m_vertexBuffer.destroy();
    if (m_texture) m_texture->destroy();
    m_texture.reset();
    m_program.reset();
}

void QGlImageWidget::initializeGL()
{
    initializeOpenGLFunctions();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
            &QGlImageWidget::onContextAboutToBeDestroyed, Qt::UniqueConnection);

    m_vertexBuffer.create();
    m_vertexBuffer.bind();
    m_vertexBuffer.allocate(kQuad, int(sizeof(kQuad)));

    glEnable(GL_DEPTH_TEST);

    m_program = std::make_unique<QOpenGLShaderProgram>();
    m_program->addShaderFromSourceFile(QOpenGLShader::Vertex, ":/shaders/basic_rgb.vsh");
    m_program->addShaderFromSourceFile(QOpenGLShader::Fragment, ":/shaders/basic_rgb.fsh");
    m_program->bindAttributeLocation("vertex", 0);
    m_program->bindAttributeLocation("texCoord", 1);
    m_program->link();
    m_program->bind();
    m_program->setUniformValue("texture", 0);
    m_program->release();

    QMutexLocker locker(&m_lock);
    m_glReady = true;
    if (!m_pendingFrame.isEmpty()) {
        uploadFrame(reinterpret_cast<const uchar*>(m_pendingFrame.constData()), m_imageWidth,
                    m_imageHeight);
        m_pendingFrame.clear();
    }
}

void QGlImageWidget::resizeGL(int, int)
{
    // QOpenGLWidget sets the viewport to the whole widget before each paint,
    // which is all the picture needs.
}

void QGlImageWidget::uploadFrame(const uchar* data, int width, int height)
{
    // Lock held, context current.
    if (!m_texture || m_texture->width() != width || m_texture->height() != height) {
        if (m_texture) m_texture->destroy();
        m_texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
        m_texture->setSize(width, height, 1);
        m_texture->setFormat(QOpenGLTexture::RGB8_UNorm);
        // Immutable storage refuses more levels than the size allows, which
        // would leave a small frame's texture incomplete and the view black.
        m_texture->setMipLevels(qMin(kMaxMipLevels, m_texture->maximumMipLevels()));
        m_texture->allocateStorage(QOpenGLTexture::BGR, QOpenGLTexture::UInt8);
        m_texture->setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
        m_texture->setMagnificationFilter(QOpenGLTexture::Linear);
        // Filtering at the edges must not pull in the opposite edge.
        m_texture->setWrapMode(QOpenGLTexture::ClampToEdge);
        ++m_textureCreations;
    }
    m_imageWidth = width;
    m_imageHeight = height;
    // Rows are packed at 3 x width bytes: any width must upload unskewed.
    QOpenGLPixelTransferOptions options;
    options.setAlignment(1);
    m_texture->setData(0, QOpenGLTexture::BGR, QOpenGLTexture::UInt8, data, &options);
}

void QGlImageWidget::setImage(uchar* data, int width, int height)
{
    if (!data || width <= 0 || height <= 0) {
        clearImage();
        return;
    }
    {
        QMutexLocker locker(&m_lock);
        if (m_glReady) {
            makeCurrent();
            uploadFrame(data, width, height);
            doneCurrent();
        } else {
            // No context yet (the view has not been shown): keep a copy, the
            // producer's bytes are not ours to hold on to.
            m_pendingFrame =
                QByteArray(reinterpret_cast<const char*>(data), int(qsizetype(width) * height * 3));
            m_imageWidth = width;
            m_imageHeight = height;
        }
    }
    update();
}

void QGlImageWidget::clearImage()
{
    {
        QMutexLocker locker(&m_lock);
        QImageBase::clearImage();
        m_pendingFrame.clear();
        if (m_texture && m_glReady) {
            makeCurrent();
            m_texture->destroy();
            m_texture.reset();
            doneCurrent();
        }
    }
    update();
}

void QGlImageWidget::paintGL()
{
    QMutexLocker locker(&m_lock);
    glClearColor(GLfloat(m_clearColor.redF()), GLfloat(m_clearColor.greenF()),
                 GLfloat(m_clearColor.blueF()), GLfloat(m_clearColor.alphaF()));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!m_program || !m_texture) return;

    QMatrix4x4 matrix;
    matrix.ortho(-0.5f, 0.5f, 0.5f, -0.5f, -5.0f, 15.0f);
    matrix.translate(0.0f, 0.0f, -10.0f);
    matrix.rotate(180.0f, 1.0f, 0.0f, 0.0f);

    m_program->bind();
    m_program->setUniformValue("matrix", matrix);
    m_program->setUniformValue("sourceSize",
                               QVector4D(float(m_imageWidth), float(m_imageHeight),
                                         1.0f / float(m_imageWidth), 1.0f / float(m_imageHeight)));
    m_vertexBuffer.bind();
    m_program->enableAttributeArray(0);
    m_program->enableAttributeArray(1);
    m_program->setAttributeBuffer(0, GL_FLOAT, 0, 3, 5 * sizeof(GLfloat));
    m_program->setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(GLfloat), 2, 5 * sizeof(GLfloat));
    glActiveTexture(GL_TEXTURE0);
    m_texture->bind();
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    m_program->disableAttributeArray(0);
    m_program->disableAttributeArray(1);
    m_texture->release();
    m_vertexBuffer.release();
    m_program->release();

    if (m_crosshair) drawCrosshair();
}

void QGlImageWidget::drawCrosshair()
{
    // Fixed-function lines; a core-profile context has none, and then the
    // crosshair is simply not drawn.
    auto* gl = context()->versionFunctions<QOpenGLFunctions_1_1>();
    if (!gl || !gl->initializeOpenGLFunctions()) return;
    const qreal ratio = devicePixelRatioF();
    const int w = int(width() * ratio);
    const int h = int(height() * ratio);

    gl->glDisable(GL_DEPTH_TEST);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    gl->glOrtho(0, w, h, 0, -1, 1);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    gl->glLineWidth(1.0f);
    gl->glColor3f(1.0f, 1.0f, 1.0f);
    gl->glBegin(GL_LINES);
    // Half-pixel offsets put each line on exactly one pixel column or row.
    for (int x : crosshairColumns(m_crosshairLayout, w)) {
        gl->glVertex2f(x + 0.5f, 0.0f);
        gl->glVertex2f(x + 0.5f, float(h));
    }
    for (int y : crosshairRows(m_crosshairLayout, h)) {
        gl->glVertex2f(0.0f, y + 0.5f);
        gl->glVertex2f(float(w), y + 0.5f);
    }
    gl->glEnd();
    gl->glPopMatrix();
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPopMatrix();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glEnable(GL_DEPTH_TEST);
}
