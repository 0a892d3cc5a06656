/*
 * Builds every control of the main window and returns them named by role. A Builder creates each
 * widget under its parent, gives it its objectName and hands it to the DesignLayout at a place in
 * design units. The table kModes supplies the controls of the five operations, which CreateMode
 * turns into ModeFields. BuildMainWindowControls makes the layout first, because the Builder holds
 * it, and then creates the controls top to bottom. After that it keeps captions clear of their
 * boxes and chooses the first operation. Only then does it open text boxes, set Enter and Tab
 * behaviour, and name the controls for screen readers.
 */
#include "app/main_window_controls.h"

#include <QHeaderView>
#include <limits>

#include "app/accessibility.h"
#include "app/frame_style.h"
#include "app/skin.h"

namespace brindlewick {
namespace {

// The "|" in the tip is the column divider of the list's header, which CreateList leaves
// unstretched so it can be dragged out.
constexpr char kListTip[] =
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out of "
    "window to reveal full names.";

// The controls being created, each put at its place in the layout.
class Builder {
 public:
  // Each frame is given frame_style by address, and QWidget::setStyle takes no ownership, so the
  // style must outlive every frame built here.
  Builder(DesignLayout& layout, QStyle& frame_style) : layout_(layout), frame_style_(frame_style) {}

  template <typename Control>
  Control* Create(QWidget* parent, const char* name, Placement place) {
    // The parent takes ownership of the widget in Qt's usual way, so nothing here deletes it.
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    // place is in the layout's design units, which DesignLayout scales to the window.
    layout_.Place(*control, place);
    return control;
  }

  // A button, option button or label with its caption.
  template <typename Control>
  Control* CreateCaptioned(QWidget* parent, const char* name, const char* caption,
                           Placement place) {
    auto* control = Create<Control>(parent, name, place);
    // Captions are Latin-1 literals, so QLatin1String converts them without a codec.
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
  // The list spans the full design width of 7800 at the top of the window.
  auto* list = build.Create<QTreeView>(window, "ListView1", {120, 120, 7800, 1830});
  list->setModel(model);
  // The view uses the model's own selection model, so a selection made in the view is the one
  // FileList holds.
  list->setSelectionModel(model->Selection());
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Files are dropped onto the list but never dragged out of it.
  list->setDragEnabled(false);
  list->setItemsExpandable(false);
  list->setExpandsOnDoubleClick(false);
  // The column keeps its width, and its divider can be dragged past the
  // list's right edge to read long paths.
  list->header()->setStretchLastSection(false);
  // With no expandable items, no branch indent is drawn and rows read as a flat list.
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setToolTip(QLatin1String(kListTip));
  return list;
}

TextProgressBar* CreateProgressBar(Builder& build, QWidget* window) {
  auto* bar = build.Create<TextProgressBar>(window, "ProgressBar1", {120, 8690, 7800, 405});
  // The bar counts in percent, from 0 to 100.
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->ShowText(QStringLiteral("Progress Bar"));
  bar->setAlignment(Qt::AlignCenter);
  return bar;
}

// Keyboard focus moves through the controls in the order given; controls
// that take no focus are passed over.
void SetTabOrder(const std::vector<QWidget*>& order) {
  // Each focusable control is linked after the last focusable one before it. For example, {A, B
  // with NoFocus, C} links A to C and leaves B out.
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
  // QLineEdit's default limit is 32767 characters; the largest int lifts it, so long inserted
  // texts are not cut.
  box->setMaxLength(std::numeric_limits<int>::max());
  QPalette palette = box->palette();
  // Only the Disabled group is changed, so an enabled box keeps its default palette.
  palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
  box->setPalette(palette);
  return box;
}

// A control's objectName, caption (none for a text box) and place.
struct ControlPlace {
  const char* name;
  const char* caption;
  Placement place;
};

// Where one operation's controls go; the argument's name is null where the
// operation takes none.
struct ModePlaces {
  ControlPlace choice;
  ControlPlace text;
  // An empty initializer leaves the name and caption null; CreateMode tests argument.name to skip
  // both controls.
  ControlPlace argument_caption = {};
  ControlPlace argument = {};
};

// Entry i must be the operation whose LineEditMode value is i + 1, because ChooseOption and
// OptionsPanel index the modes that way. Each argument row sits directly below its own text box.
constexpr ModePlaces kModes[] = {
    {{"Option1", "Append this to end of each line:", {240, 300, 3135, 225}},
     {"Text1", nullptr, {3240, 255, 4320, 345}}},
    {{"Option2", "Append this to beginning of each line:", {240, 795, 3735, 225}},
     {"Text2", nullptr, {3720, 750, 3840, 345}}},
    {{"Option3", "Append this to each line:", {240, 1275, 2415, 225}},
     {"Text3", nullptr, {2760, 1230, 4800, 345}},
     {"Label1", "at this character position:", {2760, 1740, 2175, 255}},
     {"Text4", nullptr, {5040, 1695, 840, 345}}},
    {{"Option4", "Append this to each line:", {240, 2235, 2415, 225}},
     {"Text5", nullptr, {2760, 2190, 4800, 345}},
     {"Label2", "after these characters:", {2760, 2700, 2175, 255}},
     {"Text6", nullptr, {5040, 2655, 840, 345}}},
    {{"Option5", "Append this to each line:", {240, 3195, 2415, 225}},
     {"Text7", nullptr, {2760, 3150, 4800, 345}},
     {"Label3", "before these characters:", {2760, 3660, 2175, 255}},
     {"Text8", nullptr, {5040, 3615, 840, 345}}},
};

// One operation's controls in frame, created in the order they are seen.
ModeFields CreateMode(Builder& build, QWidget* frame, const ModePlaces& places) {
  // Value-initialised, so argument_caption and argument stay null for an operation without an
  // argument. TextBoxes, ChooseOperation and the tab order test for that null.
  ModeFields fields{};
  fields.choice = build.CreateCaptioned<QRadioButton>(frame, places.choice.name,
                                                      places.choice.caption, places.choice.place);
  fields.text = CreateTextBox(build, frame, places.text.name, places.text.place);
  // Only the argument's name decides; a caption is created only together with its box.
  if (places.argument.name != nullptr) {
    fields.argument_caption = build.CreateCaptioned<QLabel>(frame, places.argument_caption.name,
                                                            places.argument_caption.caption,
                                                            places.argument_caption.place);
    fields.argument = CreateTextBox(build, frame, places.argument.name, places.argument.place);
  }
  return fields;
}

}  // namespace

// OptionsPanel numbers the settings keys by position in this vector, from 1 for Text1 to 9 for
// Text9, so the order is part of the stored format.
std::vector<QLineEdit*> MainWindowControls::TextBoxes() const {
  std::vector<QLineEdit*> boxes;
  for (const ModeFields& mode : modes) {
    boxes.push_back(mode.text);
    if (mode.argument != nullptr) boxes.push_back(mode.argument);
  }
  boxes.push_back(output_folder_box);
  return boxes;
}

void ChooseOption(const std::array<ModeFields, 5>& modes, LineEditMode mode) {
  // LineEditMode values start at 1: EndOfLine is modes[0] and AtPosition is modes[2].
  QRadioButton* chosen = modes[static_cast<int>(mode) - 1].choice;
  chosen->setChecked(true);
  for (const ModeFields& fields : modes) {
    // Only the TabFocus bit is toggled, so every button keeps its click focus. The button left
    // without TabFocus stays in the tab chain, but Tab passes over it, so Tab enters the group
    // only at the checked button.
    const Qt::FocusPolicy policy = fields.choice->focusPolicy();
    fields.choice->setFocusPolicy(fields.choice == chosen
                                      ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                      : Qt::FocusPolicy(policy & ~Qt::TabFocus));
  }
}

MainWindowControls BuildMainWindowControls(QWidget& window) {
  MainWindowControls c{};
  // The design is 8040 by 9210 units; every Placement below is measured on that grid.
  c.layout =
      new DesignLayout(window, QSize(8040, 9210), QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  // The layout is created before the Builder because the Builder keeps a reference to it.
  Builder build(*c.layout, PlainFrameStyle::Shared());
  // The window owns the model, which must exist before the view that shows it.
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
  // kModes and c.modes both have five entries, so i indexes both.
  for (std::size_t i = 0; i < c.modes.size(); ++i)
    c.modes[i] = CreateMode(build, options, kModes[i]);

  QGroupBox* output = c.output_frame =
      build.CreateFrame(&window, "Frame1", "Save Results To This Folder", {120, 7260, 7800, 780});
  c.output_folder_box = CreateTextBox(build, output, "Text9", {240, 300, 6540, 345});
  c.browse_output_button =
      build.CreateCaptioned<QPushButton>(output, "PushButton5", "...", {6840, 300, 720, 345});

  c.start_button = build.CreateCaptioned<QPushButton>(
      &window, "PushButton2", "Start Appending Text", {120, 8170, 7800, 405});
  c.progress_bar = CreateProgressBar(build, &window);

  // The places above give the first two captions less room than they take.
  for (const ModeFields& mode : c.modes) c.layout->KeepCaptionBefore(*mode.choice, *mode.text);
  for (const ModeFields& mode : c.modes) {
    if (mode.argument != nullptr)
      c.layout->KeepCaptionBefore(*mode.argument_caption, *mode.argument);
  }

  // The option is chosen before the boxes are opened, so the checked button and the open box agree
  // from the start.
  ChooseOption(c.modes, LineEditMode::EndOfLine);
  for (QLineEdit* box : c.TextBoxes()) {
    // Of the nine boxes, only Text1 and the output folder box stay enabled; the others open when
    // their option is chosen.
    box->setEnabled(box == c.modes[0].text || box == c.output_folder_box);
  }

  for (QPushButton* button : {c.add_files_button, c.add_folder_button, c.clear_list_button,
                              c.load_samples_button, c.browse_output_button, c.start_button}) {
    button->setAutoDefault(true);
  }
  // The option group and its boxes as they are seen: each option button,
  // then its text box and its argument box.
  std::vector<QWidget*> order = {c.file_list_view, c.add_files_button, c.add_folder_button,
                                 c.clear_list_button, c.load_samples_button};
  for (const ModeFields& mode : c.modes) {
    // Every option button is listed, chosen or not. Unchosen buttons keep click focus, so
    // SetTabOrder links them, and they are passed over only because ChooseOption cleared their
    // TabFocus.
    order.insert(order.end(), {mode.choice, mode.text});
    if (mode.argument != nullptr) order.push_back(mode.argument);
  }
  order.insert(order.end(), {c.output_folder_box, c.browse_output_button, c.start_button});
  // This runs after ChooseOption, so the chain already skips the unchosen buttons.
  SetTabOrder(order);
  NameControlsForScreenReaders(c);
  return c;
}

}  // namespace brindlewick
