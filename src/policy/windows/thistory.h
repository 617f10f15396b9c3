#pragma once
// The window "ประวัติการแก้ไข": the history of one policy, oldest change first, one
// line per changed column with when, who, the column, the old and the new value.
// Opened from the enquiry window; read-only; closed with its close box or Escape.
#include <QDialog>

class QLabel;

namespace widgets {
class TextRowsGrid;
}

class THistory : public QDialog
{
    Q_OBJECT
public:
    THistory(const QString &polno, QWidget *parent = nullptr);

    QLabel *PolicyLabel;
    widgets::TextRowsGrid *Grid;   // "ประวัติการแก้ไขกรมธรรม์"

    // Reads the policy's history from QalMotor and shows the window modally.
    static void showHistory(QWidget *parent, const QString &polno);
};
