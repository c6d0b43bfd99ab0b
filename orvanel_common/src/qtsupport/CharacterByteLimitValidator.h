#pragma once
// Limits each character of a text to the number of low bytes of its code
// point that may be non-zero: with the default 2 exactly the characters of
// the Basic Multilingual Plane pass. A full QValidator, and a creatable QML
// type whose userValidate() the styled text field calls on every change.

#include <QtGui/QValidator>
#include <QtQml/qqmlregistration.h>

namespace OrvanelCommon::Ui
{
class CharacterByteLimitValidator : public QValidator
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int length READ length WRITE setLength)

public:
    static constexpr int kDefaultLength = 2;
    static constexpr int kMaxLength = 4;

    explicit CharacterByteLimitValidator(QObject* parent = nullptr);

    // Acceptable or Invalid, never Intermediate; changes neither argument.
    // Each text is judged alone: an unpaired surrogate counts as U+FFFD.
    State validate(QString& input, int& pos) const override;

    Q_INVOKABLE bool userValidate(QString input);

    int length() const { return m_length; }
    // Takes 0 to 4 only; any other value leaves the length as it was.
    void setLength(int length);

private:
    int m_length = kDefaultLength;
};
} // namespace OrvanelCommon::Ui
