#pragma once
// The derived values of the data module's datasets, computed for every row read.
#include <QDate>
#include <QString>

#include "data/invoicenumber.h"
#include "engine/dataset.h"

class TDm;

namespace data {

// Engine or load text by package code: "110"/"120" the cc + " C.C.", "320" the whole
// tonnes + " Tonage", "210" empty text, any other code a null value (not set).
QVariant engineText(const QString &code, double csize, double weight);
// The agent's name up to and including its first blank; empty without a blank.
QString firstNameWithBlank(const QString &agentName);

// The rules that compute the derived values of the data module's datasets, each set
// as its dataset's onCalcFields. A rule finds the fields it reads and sets once when
// its dataset (and PrbT, PayT) opens, not for every row.
void deriveMotorQ(TDm &dm, engine::Dataset &motorQ);
void deriveMotorT(TDm &dm, engine::Dataset &motorT);
void derivePolMotorStatus(engine::Dataset &polMotor);
void deriveRecAllQ3(engine::Dataset &recAll);

} // namespace data
