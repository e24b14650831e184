// Renders the tutorial's HTML source into the PDF that ships among the resources.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

// Renders an HTML file, read as UTF-8, into an A4 PDF with 20 mm margins and Times 12 as the
// default font, run as make_tutorial <source.html> <output.pdf>. A wrong argument count exits with
// 2, and an unreadable source or an output left empty or absent exits with 1. The writer sits in
// its own block so that its destruction finishes the PDF before the size check.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_tutorial <source.html> <output.pdf>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times"), 12));
    document.setHtml(QString::fromUtf8(source.readAll()));

    const QString output = QString::fromLocal8Bit(argv[2]);
    {
        QPdfWriter pdf(output);
        pdf.setTitle(QStringLiteral("Tavelin tutorial"));
        pdf.setCreator(QStringLiteral("Tavelin"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        document.print(&pdf);
    }
    if (QFile(output).size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
