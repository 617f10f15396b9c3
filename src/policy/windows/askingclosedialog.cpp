/*
 * Sends both ways of leaving the dialog, the window's close event and reject() from Escape,
 * through mayClose(), so a refusal keeps the window open. It also builds the policy windows'
 * command buttons and lays them out in centred rows.
 */
#include "askingclosedialog.h"

#include <QBoxLayout>
#include <QCloseEvent>

#include "widgets/messages.h"

bool AskingCloseDialog::mayClose()
{
    return widgets::messages().questionYesNo(QStringLiteral("คุณต้องการออกจากโปรแกรม  ใช่หรือไม่?"));
}

void AskingCloseDialog::closeEvent(QCloseEvent *event)
{
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

QPushButton *AskingCloseDialog::makeCommandButton(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(true);
    return button;
}

void AskingCloseDialog::addButtonRow(QBoxLayout *layout, QWidget *previous, std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons) {
        if (!button)
            continue;
        row->addWidget(button);
        // A null button is skipped without breaking the chain, so the next button follows the last
        // one placed.
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
    row->addStretch();
    layout->addLayout(row);
}

void AskingCloseDialog::reject()
{
    if (mayClose())
        QDialog::reject();
}
