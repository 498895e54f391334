// The published web page (see the header).
#include "output/WebPage.h"

#include <QStringList>

#ifndef TESSALY_WEBSITE
// A build may define its own address. It must be a string literal, because QByteArrayLiteral
// accepts nothing else.
#define TESSALY_WEBSITE "https://tessaly.example.org/"
#endif

namespace tessaly {

namespace {

// Browsers of every age read these line ends; they are kept as the page was
// always written, so a page compares equal to one written before.
constexpr char kEntryEnd[] = "\r\n";
constexpr char kLineBreak[] = "\n\r";

// The separator goes between lines and the entry end after the last one: "a" and "b" become a, LF
// CR, b, CR LF.
QByteArray entry(const QList<QByteArray>& lines)
{
    return lines.join(QByteArray(kLineBreak)) + kEntryEnd;
}

} // namespace

QString untitledPageTitle()
{
    // The page is for any visitor, not only for the user: its default title
    // stays English whatever the interface language.
    return QStringLiteral("Untitled Page");
}

QByteArray generatorAddress()
{
    return QByteArrayLiteral(TESSALY_WEBSITE);
}

// One pass over the input, so an entity just written is not escaped again, while a typed "&lt;"
// becomes "&amp;lt;" and shows as typed. Both quote characters are replaced because webPageBytes()
// also puts the result inside quoted attributes.
QString escapedPageTitle(const QString& title)
{
    QString out;
    out.reserve(title.size());
    for (const QChar c : title) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default:
            // A tab or a line feed becomes one space, and CR LF becomes two. The two Unicode
            // separators are tested by name because their category is not Other_Control. Halves of
            // surrogate pairs are not controls either and pass through unchanged.
            if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                out += QLatin1Char(' ');
            else
                out += c;
        }
    }
    return out;
}

QByteArray webPageBytes(int width, int height, const QString& title, const QString& pictureName,
                        const QByteArray& address)
{
    const QByteArray w = QByteArray::number(width);
    const QByteArray h = QByteArray::number(height);
    // The test for an empty title comes before escaping, so a title made of spaces is kept as it
    // is.
    const QByteArray t = escapedPageTitle(title.isEmpty() ? untitledPageTitle() : title).toUtf8();
    const QByteArray picture = escapedPageTitle(pictureName).toUtf8();

    // The byte-order mark has to be the first three bytes of the page. It agrees with the charset
    // named in the header below.
    QByteArray page("\xEF\xBB\xBF");
    // The grouping into entries is part of the output: moving a line into another entry changes
    // the line ends around it, and the page no longer compares equal to an earlier one.
    page += entry({
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">)",
        "<html>",
        "<head>",
        R"(<meta http-equiv="Content-Type" content="text/html; charset=UTF-8">)",
        "<title>" + t + "</title>",
        R"(<meta name="generator" content="QV Tessaly 3.0 - )" + escapedPageTitle(QString::fromUtf8(address)).toUtf8()
            + R"(">)",
    });
    page += entry({
        R"(<style type="text/css">)",
        "body",
        "{",
        "background-color: #FFFFFF;",
        "color: #000000;",
        "font-family: Arial;",
        "font-size: 13px;",
        "margin: 0;",
        "padding: 0;",
        "}",
        "</style>",
    });
    page += entry({
        R"(<style type="text/css">)",
        "a",
        "{",
        "color: #0000FF;",
        "text-decoration: underline;",
        "}",
        "a:visited",
        "{",
        "color: #800080;",
        "}",
        "a:active",
        "{",
        "color: #FF0000;",
        "}",
        "a:hover",
        "{",
        "color: #0000FF;",
        "text-decoration: underline;",
        "}",
        "</style>",
    });
    // The style rule finds the picture by its id, so "#Image1" and the id in the img tag must
    // change together. Width and height are written twice from the same values, for the box and
    // for the picture, which keeps both the same size.
    page += entry({
        R"(<style type="text/css">)",
        "#Image1",
        "{",
        "border: 0px #000000 solid;",
        "}",
        "</style>",
        "</head>",
        "<body>",
        R"(<div id="wb_Image1" style="position:absolute;left:15px;top:15px;width:)" + w + "px;height:" + h
            + R"(px;z-index:0;">)",
        R"(<img src="images/)" + picture + R"(" id="Image1" alt="" style="width:)" + w + "px;height:" + h
            + R"(px;"></div>)",
        "</body>",
        "</html>",
    });
    return page;
}

} // namespace tessaly
