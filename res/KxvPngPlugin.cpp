// A built-in image plug-in claiming "png". Qt's image reader first asks the
// plug-in that claims a file's suffix, and only when none does searches
// every image plug-in on the disk, loading each with its libraries: tens of
// milliseconds on the first picture a program opens. This one hands the
// reading straight to Qt's own PNG reader, so every PNG opened by name
// (style-sheet pictures, icons, the programs' own) reads as it always did,
// without that search.
#define QT_STATICPLUGIN

#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QImageReader>
#include <QIODevice>
#include <QVariant>

#include <memory>

namespace {

// Set while a handler's inner reader picks its handler: the plug-in then
// declines, and Qt takes its built-in PNG reader.
thread_local int choosingInner = 0;

class PngHandler : public QImageIOHandler
{
public:
    bool canRead() const override
    {
        QIODevice* d = device();
        if (!d || d->peek(8) != QByteArray::fromRawData("\x89PNG\r\n\x1a\n", 8)) return false;
        setFormat("png");
        return true;
    }

    bool read(QImage* image) override { return inner().read(image); }

    bool supportsOption(ImageOption option) const override { return option == Size || option == ImageFormat; }

    QVariant option(ImageOption option) const override
    {
        if (option == Size) return inner().size();
        if (option == ImageFormat) return int(inner().imageFormat());
        return {};
    }

private:
    // Qt's PNG reader on the same device, made on first need; it keeps its
    // place in the file between the calls.
    QImageReader& inner() const
    {
        if (!m_inner) {
            m_inner = std::make_unique<QImageReader>(device(), "png");
            m_inner->setAutoDetectImageFormat(false);
            ++choosingInner;
            m_inner->canRead(); // picks the handler now, while the plug-in declines
            --choosingInner;
        }
        return *m_inner;
    }

    mutable std::unique_ptr<QImageReader> m_inner;
};

} // namespace

class KxvPngPlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "KxvPngPlugin.json")

public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override
    {
        if (choosingInner || format.toLower() != "png" || (device && !device->isReadable())) return {};
        return CanRead;
    }

    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override
    {
        auto* handler = new PngHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

#include "KxvPngPlugin.moc"
