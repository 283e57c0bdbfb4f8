#include "toolkit/text_field.h"

#include "toolkit/display_text.h"

#include <QLineEdit>
#include <QValidator>

#include <limits>

namespace {

constexpr const char* shownBytesProperty = "shownBytes";
constexpr const char* shownTextProperty = "shownText";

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

} // namespace

void makeSingleLineField(QLineEdit* field)
{
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setValidator(new SingleLineValidator(field));
}

void showBytes(QLineEdit* field, std::string_view bytes)
{
    field->setText(displayText(bytes));
    field->setProperty(shownBytesProperty, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    field->setProperty(shownTextProperty, field->text());
}

std::string bytesIn(const QLineEdit* field)
{
    const QVariant shown = field->property(shownTextProperty);
    if (shown.isValid() && shown.toString() == field->text())
        return field->property(shownBytesProperty).toByteArray().toStdString();
    return utf8BytesOf(field->text());
}
