#pragma once
// The printer margins of the schedule and the sticker as the range dialog and the
// print-one-policy operations use them: the texts the dialog shows, the check of
// what was typed, storing it, and applying the stored values to the forms.
#include <QString>
#include <array>
#include <optional>

#include "edition/edition.h"
#include "report/treport2.h"

namespace platform {
class MarginStore;
}

#include "platform/refusal.h"

namespace report {

// The three margin fields of the range dialog, in order: top, left, length.
struct MarginTexts
{
    QString top;
    QString left;
    QString length;

    friend bool operator==(const MarginTexts &, const MarginTexts &) = default;
};

// The fields' labels, as the dialog shows them and as the messages name them.
inline const std::array<QString, 3> kMarginLabels{QStringLiteral("ระยะห่าง ขอบบน ของกระดาษ"),
                                                  QStringLiteral("ระยะห่าง ขอบซ้าย ของกระดาษ"),
                                                  QStringLiteral("ความสูงของกระดาษ")};

// The texts the dialog shows for a form. Full edition: the stored texts when the
// form's top margin holds one, else the design values. Basic edition: the stored
// texts as they are (empty ones too) when the store's key opens; otherwise the key
// is created with its defaults (CreateReg) and the fields show the design values.
MarginTexts marginsOnShow(PolicyPrint form, platform::MarginStore &store, edition::Edition edition);

// The fields as a refusal names them, in the same order.
inline constexpr std::array<const char *, 3> kMarginFields{"TOP", "LEFT", "LENGTH"};

// A margin is a decimal number written with "." (blanks around it allowed), not
// negative; the length is more than zero. The first field that is not (its name
// from kMarginFields and the message that names it by its label), or nothing.
std::optional<platform::Refusal> refuseMargins(const MarginTexts &texts);

// The numbers of texts that refuseMargins() accepted; raises platform::Error with the
// refusal's message for any other.
FormMargins toMargins(const MarginTexts &texts);

// Writes the texts under the form's three values, creating the key when missing.
// Raises platform::Error when the store cannot be written.
void storeMargins(PolicyPrint form, const MarginTexts &texts, platform::MarginStore &store);

// Basic edition, before a policy prints: when the key opens, both forms take the six
// stored values (platform::Error naming the value when one is not a usable number;
// a value the key does not hold keeps the design value);
// when it does not, the key is created with its defaults and the forms keep their
// design values.
void applyStoredMargins(TReport2 &report, platform::MarginStore &store);

} // namespace report
