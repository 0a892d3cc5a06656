#ifndef BRINDLEWICK_APP_TRACKED_PROMPTS_H_
#define BRINDLEWICK_APP_TRACKED_PROMPTS_H_

#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>

#include "app/prompts.h"

namespace brindlewick {

// Prompts that shows every box and dialog through another, and knows
// whether one is open. prompts must outlive this object.
class TrackedPrompts : public Prompts {
 public:
  explicit TrackedPrompts(Prompts& prompts) : prompts_(prompts) {}

  bool BoxOpen() const { return open_ > 0; }

  // Called before each box or dialog is shown, and once the last one open
  // is closed.
  std::function<void()> before_box;
  std::function<void()> after_boxes;

  void ShowMessage(const QString& title, const QString& text, MessageIcon icon) override;
  bool ShowMessageOfferingStop(const QString& title, const QString& text,
                               MessageIcon icon) override;
  bool AskYesNo(const QString& title, const QString& text) override;
  bool OpenFolder(const QString& folder) override { return prompts_.OpenFolder(folder); }
  QString InputText(const QString& title, const QString& prompt,
                    const QString& default_text) override;
  QStringList ChooseFiles(const QString& title) override;
  QString ChooseFolder(const QString& title, const QString& start_folder) override;
  void CloseOpenBox() override { prompts_.CloseOpenBox(); }

 private:
  // Runs show, which shows one box, keeping count of the boxes open.
  template <typename Show>
  std::invoke_result_t<Show> Track(const Show& show);
  // Counts a box closed; calls after_boxes when it was the last.
  void Closed();

  Prompts& prompts_;
  int open_ = 0;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_TRACKED_PROMPTS_H_
