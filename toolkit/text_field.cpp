#include "toolkit/text_field.h"

#include "toolkit/display_text.h"

#include <QLineEdit>
#include <QValidator>

#include <limits>

namespace {

constexpr const char* shownBytesProperty = "shownBytes";
constexpr const char* followsEditsProperty = "followsEdits";

class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            const QChar c = input.at(i);
            if (c == u'\r' || c == u'\n' || c == QChar(0)) {
                input.remove(i, 1);
                if (i < position)
                    --position;
            }
        }
        return Acceptable;
    }
};

// Each change of the text is one edit of the bytes held for it, so that every character the
// user never touched keeps its bytes, however many edits there were around it.
void followEdits(QLineEdit* field)
{
    if (field->property(followsEditsProperty).toBool())
        return;
    field->setProperty(followsEditsProperty, true);
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        const QVariant held = field->property(shownBytesProperty);
        if (!held.isValid())
            return;
        const std::string bytes = held.toByteArray().toStdString();
        field->setProperty(shownBytesProperty, QByteArray::fromStdString(editedBytes(bytes, showText(bytes), text)));
    });
}

} // namespace

void makeSingleLineField(QLineEdit* field)
{
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setValidator(new SingleLineValidator(field));
}

void showBytes(QLineEdit* field, std::string_view bytes)
{
    followEdits(field);
    field->setProperty(shownBytesProperty, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    field->setText(displayText(bytes));
}

std::string bytesIn(const QLineEdit* field)
{
    const QVariant held = field->property(shownBytesProperty);
    if (!held.isValid())
        return utf8BytesOf(field->text());
    // A handler of the same change of the text may ask before the held bytes follow it.
    const std::string bytes = held.toByteArray().toStdString();
    return editedBytes(bytes, showText(bytes), field->text());
}
