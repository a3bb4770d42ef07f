#pragma once

#include "QImageBase.h"

#include <QColor>
#include <QMutex>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include <memory>

class QOpenGLShaderProgram;
class QOpenGLTexture;

// Whether the machine offers an OpenGL good enough for QGlImageWidget; the
// owner falls back to the raster view when it does not.
bool isOpenGLAvailable();
// The version rule behind isOpenGLAvailable: 1.6 or later.
bool isOpenGLVersionUsable(int major, int minor);

// OpenGL view: each frame becomes one texture drawn as a quad filling the
// widget; scaling is left to texture filtering.
class QGlImageWidget : public QOpenGLWidget, public QImageBase, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit QGlImageWidget(QWidget* parent = nullptr);
    ~QGlImageWidget() override;

    // Reads the B, G, R bytes during the call only.
    void setImage(uchar* data, int width, int height) override;
    // Blanks the view as the raster view does.
    void clearImage() override;

    // For tests and diagnostics: how many textures were created so far and
    // the mip levels of the current one (0 without a texture).
    int textureCreations() const;
    int textureMipLevels() const;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    void onContextAboutToBeDestroyed();
    void uploadFrame(const uchar* data, int width, int height);
    void releaseGlObjects();
    void drawCrosshair();

    QColor m_clearColor = Qt::black;
    mutable QMutex m_lock;
    std::unique_ptr<QOpenGLTexture> m_texture;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    QOpenGLBuffer m_vertexBuffer{QOpenGLBuffer::VertexBuffer};

    // A frame handed over before the context existed, uploaded as soon as it
    // does.
    QByteArray m_pendingFrame;
    bool m_glReady = false;
    int m_textureCreations = 0;
};
