#include "windowparts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "labels.h"
#include "messages.h"

namespace widgets {

QPushButton *namedButton(QWidget *window, const char *objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, window);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    return button;
}

QLabel *addFieldRow(QGridLayout *grid, int row, const QString &label, QWidget *field, const char *labelName,
                    int columnSpan)
{
    QLabel *l = labelFor(field, label, labelName ? QString::fromLatin1(labelName) : QString());
    grid->addWidget(l, row, 0);
    grid->addWidget(field, row, 1, 1, columnSpan);
    return l;
}

void refuse(const platform::InputFailure &failure, std::initializer_list<std::pair<const char *, QWidget *>> boxes)
{
    messages().error(failure.message);
    for (const auto &[column, box] : boxes)
        if (failure.field == QLatin1String(column)) {
            box->setFocus();
            return;
        }
}

} // namespace widgets
