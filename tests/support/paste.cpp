/*
 * Pastes UTF-8 bytes through the application's clipboard and key events, replacing what the
 * clipboard held before.
 */
#include "tests/support/paste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

void pasteInto(QLineEdit* field, std::string_view bytes)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QTest::keySequence(field, QKeySequence::Paste);
}
