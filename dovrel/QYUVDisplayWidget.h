#pragma once

#include <QByteArray>
#include <QException>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include <cstdint>

class QOpenGLShader;
class QOpenGLShaderProgram;
class QOpenGLTexture;

// Raised inside initializeGL when a YUV shader does not compile; never leaves it.
class YUVOGlException : public QException
{
public:
    void raise() const override { throw *this; }
    YUVOGlException* clone() const override { return new YUVOGlException(*this); }
};

// Shows captured 8-bit YUV 4:2:2 frames (bytes U Y V Y): the frame is split
// into Y, U and V planes on the processor and turned into colour by a
// fragment shader. GUI thread only; the capture window hands frames over.
class QYUVDisplayWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT
    Q_DISABLE_COPY(QYUVDisplayWidget)
public:
    // The capture driver's code for the one layout this view understands.
    static constexpr uint32_t kFormat2vuy =
        (uint32_t('2') << 24) | (uint32_t('v') << 16) | (uint32_t('u') << 8) | uint32_t('y');

    explicit QYUVDisplayWidget(QWidget* parent = nullptr);
    ~QYUVDisplayWidget() override;

    // Sizes below 1 x 1 or too large to address are refused.
    void setFrameSize(int w, int h);
    // One packed U Y V Y frame of the current size, rows without gaps. False
    // (nothing changed) for a null frame or a call from another thread.
    bool setFrame(const uchar* data, int length);
    // A frame as the capture device describes it: drawn only when it is
    // '2vuy' of exactly the current size; padded rows are taken row by row.
    bool setCapturedFrame(const uchar* data, int length, int width, int height, int rowBytes,
                          uint32_t pixelFormat);

    int frameWidth() const { return m_width; }
    int frameHeight() const { return m_height; }
    int currentHalf() const { return m_half; }
    // Empty until the first frame or paint (a view nothing was drawn in is
    // black).
    const QByteArray& yPlane() const { return m_y; }
    const QByteArray& uPlane() const { return m_u; }
    const QByteArray& vPlane() const { return m_v; }
    // False once a shader failed to compile; the view then stays empty.
    bool hasProgram() const { return m_program != nullptr; }

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    int chromaHalfBytes() const { return (m_width / 2) * m_height; }
    void ensurePlanes();
    void convertRow(const uchar* src, int pairs, int lumaOffset, int chromaOffset);
    void uploadPlane(int unit, QOpenGLTexture* texture, const QByteArray& plane, int offset, int w,
                     int h);

    QByteArray m_y;
    QByteArray m_u;
    QByteArray m_v;
    int m_width = 1280;
    int m_height = 720;
    int m_half = 0;
    QOpenGLShader* m_vertexShader = nullptr;
    QOpenGLShader* m_fragmentShader = nullptr;
    QOpenGLShaderProgram* m_program = nullptr;
    QOpenGLTexture* m_textureY = nullptr;
    QOpenGLTexture* m_textureU = nullptr;
    QOpenGLTexture* m_textureV = nullptr;
    GLuint m_idY = 0;
    GLuint m_idU = 0;
    GLuint m_idV = 0;
    GLint m_locY = -1;
    GLint m_locU = -1;
    GLint m_locV = -1;
};
