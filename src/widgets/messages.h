#pragma once
// Every error, information and question of the program goes through this seam.
// The program shows standard message boxes; tests install a recorder that keeps
// each message and answers questions from a script.
#include <QString>

class QWidget;

namespace widgets {

enum class MessageKind { Error, Information, Warning, QuestionYesNo, QuestionOkCancel };
// The icon of a message box. Confirmation is the question-mark icon that a
// completed step ("Save Complete") shows with its OK button; Plain is no icon at all.
enum class MessageIcon { Error, Information, Warning, Confirmation, Plain };

class Messages
{
public:
    virtual ~Messages() = default;
    virtual void error(const QString &text) = 0;
    // An OK box; the information icon unless another is given.
    virtual void information(const QString &text, MessageIcon icon = MessageIcon::Information) = 0;
    virtual void warning(const QString &text) = 0;
    // true for Yes / OK. A Yes/No question shows the confirmation icon unless
    // another is given.
    virtual bool questionYesNo(const QString &text, MessageIcon icon = MessageIcon::Confirmation) = 0;
    virtual bool questionOkCancel(const QString &text) = 0;

    // The messages in use; message boxes unless something else was installed.
    static Messages &current();
    // Installs an implementation (not owned); nullptr restores the message boxes.
    static void install(Messages *messages);
};

// The message boxes of the program, over the active window, titled "Qalmotor".
class BoxMessages : public Messages
{
public:
    void error(const QString &text) override;
    void information(const QString &text, MessageIcon icon = MessageIcon::Information) override;
    void warning(const QString &text) override;
    bool questionYesNo(const QString &text, MessageIcon icon = MessageIcon::Confirmation) override;
    bool questionOkCancel(const QString &text) override;
};

inline Messages &messages()
{
    return Messages::current();
}

} // namespace widgets
