// md2pdf OUT.pdf IN.md...: sets the Markdown files one after the other, each
// from a new page, into an A4 PDF, for the manual the build ships beside
// the program.

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: md2pdf OUT.pdf IN.md...\n");
        return 2;
    }
    QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    pdf.setResolution(300);
    pdf.setTitle(QStringLiteral("Trelvan"));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        std::fprintf(stderr, "md2pdf: cannot write %s\n", argv[1]);
        return 1;
    }
    const QRectF page(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
    for (int i = 2; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "md2pdf: cannot read %s\n", argv[i]);
            return 1;
        }
        QTextDocument doc;
        QFont font = doc.defaultFont();
        font.setPointSizeF(10);
        doc.setDefaultFont(font);
        doc.setMarkdown(QString::fromUtf8(file.readAll()));
        // Laid out in points on the page, drawn scaled to the writer's dots.
        const double scale = pdf.resolution() / 72.0;
        doc.setPageSize(QSizeF(page.width() / scale, page.height() / scale));
        const int pages = doc.pageCount();
        for (int p = 0; p < pages; ++p) {
            if (i > 2 || p > 0) pdf.newPage();
            painter.save();
            painter.scale(scale, scale);
            const QRectF clip(0, p * doc.pageSize().height(), doc.pageSize().width(),
                              doc.pageSize().height());
            painter.translate(0, -clip.top());
            doc.drawContents(&painter, clip);
            painter.restore();
        }
    }
    painter.end();
    return 0;
}
