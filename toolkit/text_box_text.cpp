/*
 * Works on the document's raw text, where no-break spaces survive, and replaces each separator in
 * place by one line feed, so that character positions stay the same.
 */
#include "toolkit/text_box_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QString textOfBox(const QPlainTextEdit& box)
{
    QString text = box.document()->toRawText();
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0xfdd0: // the start and the end of a frame
        case 0xfdd1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            c = u'\n';
            break;
        default:
            break;
        }
    }
    return text;
}
