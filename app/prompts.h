#ifndef BRINDLEWICK_APP_PROMPTS_H_
#define BRINDLEWICK_APP_PROMPTS_H_

#include <QString>
#include <QStringList>

namespace brindlewick {

enum class MessageIcon { None, Warning };

// Every modal conversation of the program with its user, and every hand-off
// to another program. The program shows real dialogs; tests answer with a
// script and never block.
class Prompts {
 public:
  virtual ~Prompts() = default;

  // Shows text in a modal box with one OK button and returns once it is
  // closed. Line breaks in text are CR LF or a lone CR.
  virtual void ShowMessage(const QString& title, const QString& text, MessageIcon icon) = 0;

  // Shows text as ShowMessage does, in a box that also offers to stop the
  // work in progress; true when the user takes that offer. OK, the Enter
  // key and the Escape key go on.
  virtual bool ShowMessageOfferingStop(const QString& title, const QString& text,
                                       MessageIcon icon) = 0;

  // Asks a question in a modal box with Yes and No buttons and no icon;
  // true for Yes.
  virtual bool AskYesNo(const QString& title, const QString& text) = 0;

  // Opens folder in the platform's file manager, without waiting for it;
  // false when no program to show folders could be started.
  virtual bool OpenFolder(const QString& folder) = 0;

  // Asks for a line of text in a modal input box that starts with
  // default_text; the empty text when the user cancels.
  virtual QString InputText(const QString& title, const QString& prompt,
                            const QString& default_text) = 0;

  // Lets the user choose any number of files in a modal open-file dialog
  // that shows every file; a typed name is taken whether or not such a
  // file exists. Their full paths in the order the dialog gives them, none
  // when the user cancels.
  virtual QStringList ChooseFiles(const QString& title) = 0;

  // Lets the user choose a folder in a modal dialog that starts at
  // start_folder when it is one; the folder's path, or the empty text when
  // the user cancels.
  virtual QString ChooseFolder(const QString& title, const QString& start_folder) = 0;

  // Closes the message, question or input box that is open, if any, as
  // its Escape key would: the call that showed it returns, having gone on,
  // answered No or been cancelled. While such a box is open, the windows
  // behind it take no input, but a request to close one of them reaches
  // it, so that the program can answer it with this.
  virtual void CloseOpenBox() = 0;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_PROMPTS_H_
