#include "app/main_window_controls.h"

#include <QHeaderView>
#include <initializer_list>
#include <limits>

#include "app/frame_style.h"
#include "app/skin.h"

namespace brindlewick {
namespace {

constexpr char kListTip[] =
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out of "
    "window to reveal full names.";

// The controls being created, each put at its place in the layout.
class Builder {
 public:
  Builder(DesignLayout& layout, QStyle& frame_style) : layout_(layout), frame_style_(frame_style) {}

  template <typename Control>
  Control* Create(QWidget* parent, const char* name, Placement place) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    layout_.Place(*control, place);
    return control;
  }

  // A button, option button or label with its caption.
  template <typename Control>
  Control* CreateCaptioned(QWidget* parent, const char* name, const char* caption,
                           Placement place) {
    auto* control = Create<Control>(parent, name, place);
    control->setText(QLatin1String(caption));
    return control;
  }

  // A white frame, white inside its border too.
  QGroupBox* CreateFrame(QWidget* window, const char* name, const char* caption, Placement place) {
    auto* frame = Create<QGroupBox>(window, name, place);
    frame->setTitle(QLatin1String(caption));
    SetBackground(*frame, Qt::white);
    frame->setStyle(&frame_style_);
    return frame;
  }

 private:
  DesignLayout& layout_;
  QStyle& frame_style_;
};

QTreeView* CreateList(Builder& build, QWidget* window, FileList* model) {
  auto* list = build.Create<QTreeView>(window, "ListView1", {120, 120, 7800, 1830});
  list->setModel(model);
  list->setSelectionModel(model->Selection());
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setDragEnabled(false);
  list->setItemsExpandable(false);
  list->setExpandsOnDoubleClick(false);
  // The column keeps its width, and its divider can be dragged past the
  // list's right edge to read long paths.
  list->header()->setStretchLastSection(false);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setToolTip(QLatin1String(kListTip));
  return list;
}

QProgressBar* CreateProgressBar(Builder& build, QWidget* window) {
  auto* bar = build.Create<QProgressBar>(window, "ProgressBar1", {120, 8690, 7800, 405});
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setFormat(QStringLiteral("Progress Bar"));
  bar->setAlignment(Qt::AlignCenter);
  return bar;
}

// Keyboard focus moves through the controls in the order given; controls
// that take no focus are passed over.
void SetTabOrder(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* control : order) {
    if (control->focusPolicy() == Qt::NoFocus) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

// A text box that holds texts of any length and keeps the frame's white
// background when it is closed.
QLineEdit* CreateTextBox(Builder& build, QWidget* parent, const char* name, Placement place) {
  auto* box = build.Create<QLineEdit>(parent, name, place);
  box->setMaxLength(std::numeric_limits<int>::max());
  QPalette palette = box->palette();
  palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
  box->setPalette(palette);
  return box;
}

}  // namespace

void ChooseOption(const std::array<QRadioButton*, 5>& options, int n) {
  options[n - 1]->setChecked(true);
  for (QRadioButton* option : options) {
    const Qt::FocusPolicy policy = option->focusPolicy();
    option->setFocusPolicy(option == options[n - 1] ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                    : Qt::FocusPolicy(policy & ~Qt::TabFocus));
  }
}

MainWindowControls BuildMainWindowControls(QWidget& window) {
  MainWindowControls c{};
  c.layout =
      new DesignLayout(window, QSize(8040, 9210), QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  Builder build(*c.layout, PlainFrameStyle::Shared());
  c.file_list = new FileList(&window);
  c.file_list_view = CreateList(build, &window, c.file_list);
  c.add_files_button = build.CreateCaptioned<QPushButton>(
      &window, "PushButton4", "Add Text File(s)", {120, 2040, 3840, 405});
  c.add_folder_button = build.CreateCaptioned<QPushButton>(
      &window, "PushButton1", "Add All File(s) In Folder", {4080, 2040, 3840, 405});
  c.clear_list_button = build.CreateCaptioned<QPushButton>(&window, "PushButton7", "Clear List",
                                                           {120, 2550, 3840, 405});
  c.load_samples_button = build.CreateCaptioned<QPushButton>(
      &window, "PushButton3", "Load Sample/Example Files", {4080, 2550, 3840, 405});

  QGroupBox* options = c.options_frame =
      build.CreateFrame(&window, "Frame2", "Apply Options", {120, 3030, 7800, 4155});
  c.options[0] = build.CreateCaptioned<QRadioButton>(
      options, "Option1", "Append this to end of each line:", {240, 300, 3135, 225});
  c.texts[0] = CreateTextBox(build, options, "Text1", {3240, 255, 4320, 345});
  c.options[1] = build.CreateCaptioned<QRadioButton>(
      options, "Option2", "Append this to beginning of each line:", {240, 795, 3735, 225});
  c.texts[1] = CreateTextBox(build, options, "Text2", {3720, 750, 3840, 345});
  c.options[2] = build.CreateCaptioned<QRadioButton>(
      options, "Option3", "Append this to each line:", {240, 1275, 2415, 225});
  c.texts[2] = CreateTextBox(build, options, "Text3", {2760, 1230, 4800, 345});
  c.labels[0] = build.CreateCaptioned<QLabel>(
      options, "Label1", "at this character position:", {2760, 1740, 2175, 255});
  c.texts[3] = CreateTextBox(build, options, "Text4", {5040, 1695, 840, 345});
  c.options[3] = build.CreateCaptioned<QRadioButton>(
      options, "Option4", "Append this to each line:", {240, 2235, 2415, 225});
  c.texts[4] = CreateTextBox(build, options, "Text5", {2760, 2190, 4800, 345});
  c.labels[1] = build.CreateCaptioned<QLabel>(options, "Label2",
                                              "after these characters:", {2760, 2700, 2175, 255});
  c.texts[5] = CreateTextBox(build, options, "Text6", {5040, 2655, 840, 345});
  c.options[4] = build.CreateCaptioned<QRadioButton>(
      options, "Option5", "Append this to each line:", {240, 3195, 2415, 225});
  c.texts[6] = CreateTextBox(build, options, "Text7", {2760, 3150, 4800, 345});
  c.labels[2] = build.CreateCaptioned<QLabel>(options, "Label3",
                                              "before these characters:", {2760, 3660, 2175, 255});
  c.texts[7] = CreateTextBox(build, options, "Text8", {5040, 3615, 840, 345});

  QGroupBox* output = c.output_frame =
      build.CreateFrame(&window, "Frame1", "Save Results To This Folder", {120, 7260, 7800, 780});
  c.texts[8] = CreateTextBox(build, output, "Text9", {240, 300, 6540, 345});
  c.browse_output_button =
      build.CreateCaptioned<QPushButton>(output, "PushButton5", "...", {6840, 300, 720, 345});

  c.start_button = build.CreateCaptioned<QPushButton>(
      &window, "PushButton2", "Start Appending Text", {120, 8170, 7800, 405});
  c.progress_bar = CreateProgressBar(build, &window);

  // The design gives the first two captions less room than they take.
  for (int n = 1; n <= 5; ++n) {
    c.layout->KeepCaptionBefore(*c.options[n - 1], *c.texts[FieldsOfOption(n)[0] - 1]);
  }
  for (int n = 0; n < 3; ++n) c.layout->KeepCaptionBefore(*c.labels[n], *c.texts[2 * n + 3]);

  // The design state: the first option chosen, only its field open.
  ChooseOption(c.options, 1);
  for (std::size_t i = 1; i < 8; ++i) c.texts[i]->setEnabled(false);

  SetTabOrder({c.file_list_view,
               c.progress_bar,
               c.add_files_button,
               c.add_folder_button,
               c.start_button,
               c.clear_list_button,
               c.load_samples_button,
               c.options_frame,
               c.options[1],
               c.options[0],
               c.texts[0],
               c.options[2],
               c.texts[1],
               c.texts[2],
               c.labels[0],
               c.texts[3],
               c.options[3],
               c.texts[4],
               c.labels[1],
               c.texts[5],
               c.options[4],
               c.texts[6],
               c.labels[2],
               c.texts[7],
               c.output_frame,
               c.texts[8],
               c.browse_output_button});
  return c;
}

}  // namespace brindlewick
