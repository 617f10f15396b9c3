#include "askingclosedialog.h"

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

void AskingCloseDialog::reject()
{
    if (mayClose())
        QDialog::reject();
}
