/*
 * Moves the printer margins of the two policy forms between the range dialog's texts, the numbers
 * a TReport2 takes, and the values kept in platform::MarginStore. Each form has its own three
 * store names. The dialog's texts are checked field by field by refuseMargins before toMargins
 * converts them. applyStoredMargins checks stored values the same way before setting them on the
 * report. The design values from TReport2 stand in where the store gives nothing.
 */
#include "margins.h"

#include <QRegularExpression>

#include "platform/error.h"
#include "platform/marginstore.h"

namespace report {

namespace {

using Store = platform::MarginStore;

// The store's value names of a form: top, left, length.
std::array<QString, 3> valueNames(PolicyPrint form)
{
    // The schedule uses the plain names and the sticker uses the names ending in 2.
    if (form == PolicyPrint::Schedule)
        return {Store::Margintop, Store::Marginleft, Store::Length};
    return {Store::Margintop2, Store::Marginleft2, Store::Length2};
}

std::array<QString, 3> textsOf(const MarginTexts &t)
{
    return {t.top, t.left, t.length};
}

MarginTexts designTexts(PolicyPrint form, edition::Edition edition)
{
    const FormMargins m = TReport2::designMargins(form, edition);
    return {QString::number(m.top), QString::number(m.left), QString::number(m.length)};
}

// A plain decimal number: digits with at most one "." and an optional sign, no
// exponent, no thousands separator.
std::optional<double> decimal(const QString &text)
{
    // Accepts 1, 1., 1.5 and .5, each with an optional sign; rejects 1e3, 1,000 and an empty text.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!pattern.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

// Why a text cannot be the margin or length it stands for; empty when it can.
QString problem(const QString &text, bool isLength, const QString &what)
{
    const std::optional<double> value = decimal(text);
    if (!value)
        return QStringLiteral("%1 ต้องเป็นตัวเลข เช่น 0.25 ('%2' ไม่ใช่ตัวเลข)").arg(what, text);
    // The length must be above zero, while a margin only must not be negative: 0 is refused as a
    // length but accepted as a top margin.
    if (isLength && *value <= 0)
        return QStringLiteral("%1 ต้องมากกว่า 0").arg(what);
    if (*value < 0)
        return QStringLiteral("%1 ต้องไม่น้อยกว่า 0").arg(what);
    return {};
}

} // namespace

MarginTexts marginsOnShow(PolicyPrint form, Store &store, edition::Edition edition)
{
    const auto names = valueNames(form);
    if (edition == edition::Edition::Basic) {
        if (!store.keyExists()) {
            store.createReg();
            return designTexts(form, edition);
        }
        return {store.value(names[0]), store.value(names[1]), store.value(names[2])};
    }
    // Full edition: only the top value decides, so an empty top brings the design values for all
    // three fields even when left and length are stored.
    if (store.value(names[0]).isEmpty())
        return designTexts(form, edition);
    return {store.value(names[0]), store.value(names[1]), store.value(names[2])};
}

std::optional<platform::Refusal> refuseMargins(const MarginTexts &texts)
{
    const auto values = textsOf(texts);
    for (int i = 0; i < 3; ++i) {
        // Index 2 is the length, the only field that must be above zero. The first failing field
        // ends the check, so a refusal names exactly one field.
        const QString why = problem(values[size_t(i)], i == 2, kMarginLabels[size_t(i)]);
        if (!why.isEmpty())
            return platform::Refusal{why, {}, QString::fromLatin1(kMarginFields[size_t(i)]), {}};
    }
    return std::nullopt;
}

FormMargins toMargins(const MarginTexts &texts)
{
    // The check runs again here, so once it passes each decimal() below is sure to hold a value.
    if (const auto refusal = refuseMargins(texts))
        throw platform::RefusalError(*refusal);
    return {*decimal(texts.top), *decimal(texts.left), *decimal(texts.length)};
}

void storeMargins(PolicyPrint form, const MarginTexts &texts, Store &store)
{
    const auto names = valueNames(form);
    const auto values = textsOf(texts);
    store.write({{names[0], values[0]}, {names[1], values[1]}, {names[2], values[2]}});
}

void applyStoredMargins(TReport2 &report, Store &store)
{
    // No key yet: it is created and both forms keep their design margins for this print.
    if (!store.keyExists()) {
        store.createReg();
        return;
    }
    for (PolicyPrint form : {PolicyPrint::Schedule, PolicyPrint::Sticker}) {
        const auto names = valueNames(form);
        double numbers[3];
        const auto design = textsOf(designTexts(form, report.edition()));
        for (int i = 0; i < 3; ++i) {
            // A value the store does not hold (a key made by the full edition's dialog
            // for one form only) prints with the design value.
            QString text = store.value(names[size_t(i)]);
            if (text.trimmed().isEmpty())
                text = design[size_t(i)];
            // The message names the store value rather than a dialog label.
            const QString why = problem(text, i == 2, names[size_t(i)]);
            if (!why.isEmpty())
                throw platform::Error(QStringLiteral("ค่าระยะขอบกระดาษที่เก็บไว้ใช้ไม่ได้: %1").arg(why));
            numbers[i] = *decimal(text);
        }
        // Set only after all three values of the form pass. A bad sticker value therefore leaves
        // the sticker's margins as they were, but the schedule set just before stays set.
        report.setMargins(form, {numbers[0], numbers[1], numbers[2]});
    }
}

} // namespace report
