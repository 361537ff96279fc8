/*
 * Builds the tool's main window with Qt and wires it to a TTally_Session. Each button first hands
 * any hand-edited memo text back to the session, then calls the matching press, and the memo and
 * file labels are redrawn from the session afterwards. File dialogs go through TQt_File_Chooser
 * and the session's messages through TQt_Message_Sink, both parented to the form once it exists.
 */
#include "tallymill/FrmMain.h"

#include "core/base/SaveStream.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextCursor>
#include <QVBoxLayout>

#include <iterator>
#include <memory>

namespace {

const char* const Window_Caption = "Murkhollow Tallymill";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Sets the Qt object name and returns the same pointer, so a widget can be created, named and
// stored in one expression.
template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Each file label starts as "(None)" at a fixed size; File_Label_Text later fits paths into its
// contents width.
QLabel* File_Label(const char* name) {
    QLabel* label = Named(new QLabel(QStringLiteral("(None)")), name);
    label->setFixedSize(169, 49);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Gives nullopt when the dialog is cancelled or closes with no selection; otherwise the first
// selected path, converted by QString::toStdString to UTF-8.
std::optional<std::string> Run_Dialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

// Messages of the session (the failed save) as message boxes over the window.
class TQt_Message_Sink : public TMessage_Sink {
public:
    // Stays null until the form is built, so a warning shown before then has no parent window.
    void Set_Parent(QWidget* parent) { Parent_ = parent; }
    void Show_Message(const std::string& caption, const std::string& text) override {
        QMessageBox::warning(Parent_, Q(caption), Q(text));
    }
    // The heading joined to the file name becomes the box title, and each listed error one line of
    // its text.
    void Show_Error_List(const TString_List& list, const std::string& heading,
                         const std::string& file_name) override {
        QStringList lines;
        for (const std::string& line : list) lines << Q(line);
        QMessageBox::warning(Parent_, Q(heading + file_name), lines.join(QLatin1Char('\n')));
    }

private:
    QWidget* Parent_ = nullptr;
};

} // namespace

// Returns the path unchanged when it fits. Otherwise it splits after the last slash: for
// "/data/Modules/monsters.txt" the folder "/data/Modules/" is elided from the left and
// "monsters.txt" goes on a second line, middle-elided only if the name alone is too wide. A path
// with no slash gives cut -1, an empty folder and a single line.
QString File_Label_Text(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width) return path;
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(cut + 1);
    const QString name = path.mid(cut + 1);
    const QString name_line =
        metrics.horizontalAdvance(name) <= width ? name : metrics.elidedText(name, Qt::ElideMiddle, width);
    if (folder.isEmpty()) return name_line;
    // The end of the folder, nearest the file, says most about where it is.
    return metrics.elidedText(folder, Qt::ElideLeft, width) + QLatin1Char('\n') + name_line;
}

std::optional<std::string> TQt_File_Chooser::Choose_Class_File(const std::string& initial_folder) {
    QFileDialog dialog(Parent_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Data Text File (*.txt *.TXT)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setDirectory(Q(initial_folder));
    return Run_Dialog(dialog);
}

std::optional<std::string> TQt_File_Chooser::Choose_Save_File(const std::string& initial_folder) {
    // No filter and no default suffix: the report is saved under the name exactly as typed.
    QFileDialog dialog(Parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(Q(initial_folder));
    return Run_Dialog(dialog);
}

// Controls are created before the tab order and the first Show_Session, both of which use the
// member widgets.
TForm1::TForm1(TTally_Session& session, TFile_Chooser& chooser, QWidget* parent)
    : QMainWindow(parent), Session_(session), Chooser_(chooser) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(Window_Caption));
    resize(696, 480);
    Create_Controls();
    Set_Tab_Order();
    Show_Session();
}

void TForm1::Create_Controls() {
    // The memo takes all spare width (stretch 1) beside a side panel of fixed width; adding the
    // widgets to layouts parents them to the client widget.
    QWidget* client = new QWidget(this);
    QHBoxLayout* client_layout = new QHBoxLayout(client);
    client_layout->setContentsMargins(0, 0, 0, 0);
    client_layout->setSpacing(0);
    setCentralWidget(client);

    Memo = Named(new QPlainTextEdit, "Memo");
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The columns line up only in a fixed-pitch face; the hint finds one where Courier New is missing.
    QFont face(QStringLiteral("Courier New"));
    face.setStyleHint(QFont::Monospace);
    face.setFixedPitch(true);
    face.setPixelSize(11);
    Memo->setFont(face);
    client_layout->addWidget(Memo, 1);

    QWidget* side_panel = Named(new QWidget, "Panel1");
    side_panel->setFixedWidth(188);
    client_layout->addWidget(side_panel);
    QVBoxLayout* panel = new QVBoxLayout(side_panel);
    panel->setContentsMargins(4, 8, 4, 8);

    QLabel* monster_caption = Named(new QLabel(QStringLiteral("Monster Class File:")), "Label1");
    lbl_monst_file = File_Label("lbl_monst_file");
    QLabel* item_caption = Named(new QLabel(QStringLiteral("Item Class File:")), "Label2");
    lbl_item_file = File_Label("lbl_item_file");
    QLabel* levels_caption = Named(new QLabel(QStringLiteral("Levels Generated:")), "Label4");
    // No validator: any text is accepted here and checked when a button is pressed.
    edt_lev_from = Named(new QLineEdit(QStringLiteral("1")), "edt_lev_from");
    QLabel* to_caption = Named(new QLabel(QStringLiteral("to")), "Label5");
    edt_lev_to = Named(new QLineEdit(QStringLiteral("20")), "edt_lev_to");
    QLabel* difficulty_caption = Named(new QLabel(QStringLiteral("Difficulty:")), "Label3");
    cmb_diff = Named(new QComboBox, "cmb_diff");
    cmb_diff->setEditable(false);
    for (const std::string& name : Difficulty_Names()) cmb_diff->addItem(Q(name));
    // The combo's current index is passed to the session as the difficulty, so the items must stay
    // in Difficulty_Names order.
    cmb_diff->setCurrentIndex(Average_Difficulty_Index);
    // In a Qt caption "&&" shows a literal ampersand and "&M" makes Alt+M the shortcut.
    btn_monst = Named(new QPushButton(QStringLiteral("Load && Generate &Monster File")), "btn_monst");
    btn_item = Named(new QPushButton(QStringLiteral("Load && Generate &Item File")), "btn_item");
    btn_save = Named(new QPushButton(QStringLiteral("&Save Text File")), "btn_save");
    btn_clear = Named(new QPushButton(QStringLiteral("&Clear")), "btn_clear");

    for (QWidget* w : {static_cast<QWidget*>(monster_caption), static_cast<QWidget*>(lbl_monst_file),
                       static_cast<QWidget*>(item_caption), static_cast<QWidget*>(lbl_item_file),
                       static_cast<QWidget*>(levels_caption)})
        panel->addWidget(w);
    QHBoxLayout* levels = new QHBoxLayout;
    levels->addWidget(edt_lev_from);
    levels->addWidget(to_caption);
    levels->addWidget(edt_lev_to);
    panel->addLayout(levels);
    for (QWidget* w : {static_cast<QWidget*>(difficulty_caption), static_cast<QWidget*>(cmb_diff),
                       static_cast<QWidget*>(btn_monst), static_cast<QWidget*>(btn_item),
                       static_cast<QWidget*>(btn_save), static_cast<QWidget*>(btn_clear)})
        panel->addWidget(w);
    panel->addStretch(1);

    connect(btn_monst, &QPushButton::clicked, this, [this] { btn_monstClick(); });
    connect(btn_item, &QPushButton::clicked, this, [this] { btn_itemClick(); });
    connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
    connect(btn_clear, &QPushButton::clicked, this, [this] { btn_clearClick(); });
}

// Chains each widget to the next in the list, so Tab goes from the level fields through the combo
// to the four buttons.
void TForm1::Set_Tab_Order() {
    QWidget* const order[] = {edt_lev_from, edt_lev_to, cmb_diff, btn_monst, btn_item, btn_save, btn_clear};
    for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

// Edits in the memo are handed to the session first, so the new report is appended to the text as
// the user left it.
void TForm1::btn_monstClick() {
    Take_Edited_Report();
    Show_Press_Result(Session_.Press_Monster(edt_lev_from->text().toStdString(),
                                             edt_lev_to->text().toStdString(), cmb_diff->currentIndex(),
                                             Chooser_));
}

void TForm1::btn_itemClick() {
    Take_Edited_Report();
    Show_Press_Result(Session_.Press_Item(edt_lev_from->text().toStdString(),
                                          edt_lev_to->text().toStdString(), cmb_diff->currentIndex(),
                                          Chooser_));
}

// The save writes the session's lines, so the memo's edits are taken in before the dialog opens.
void TForm1::btn_saveClick() {
    Take_Edited_Report();
    Session_.Press_Save(Chooser_);
}

// Clearing takes no edits from the memo; Show_Session then overwrites it with the session's
// cleared lines.
void TForm1::btn_clearClick() {
    Session_.Press_Clear();
    Show_Session();
}

// Invalid_Level shows the session's error and leaves the memo as it is; Cancelled changes nothing;
// a report or a data-file error list replaces the memo with the session's lines.
void TForm1::Show_Press_Result(TPress_Result result) {
    switch (result) {
    case TPress_Result::Invalid_Level:
        QMessageBox::critical(this, QString::fromLatin1(Window_Caption), Q(Session_.Last_Error()));
        return;
    case TPress_Result::Cancelled: return;
    case TPress_Result::Reported:
    case TPress_Result::Data_File_Errors: Show_Session(); return;
    }
}

// Only a memo the user changed since the last Show_Session is copied back. Splitting on newlines
// keeps empty lines, so an empty memo becomes one empty line.
void TForm1::Take_Edited_Report() {
    if (!Memo->document()->isModified()) return;
    TString_List lines;
    for (const QString& line : Memo->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    Session_.Replace_Lines(std::move(lines));
}

void TForm1::Show_Session() {
    QStringList lines;
    for (const std::string& line : Session_.Lines()) lines << Q(line);
    Memo->setPlainText(lines.join(QLatin1Char('\n')));
    // Clearing the modified flag keeps the text just set from being sent back as an edit on the
    // next press.
    Memo->document()->setModified(false);
    // The caret goes to the start of the last line: the newest lines come into view, scrolled fully left.
    Memo->moveCursor(QTextCursor::End);
    Memo->moveCursor(QTextCursor::StartOfBlock);
    Show_File_Label(lbl_monst_file, Session_.Monster_File_Label());
    Show_File_Label(lbl_item_file, Session_.Item_File_Label());
}

void TForm1::Show_File_Label(QLabel* label, const std::string& path) {
    // A long path word-wrapped at its slashes would cut the file name through the middle.
    label->setText(File_Label_Text(Q(path), label->fontMetrics(), label->contentsRect().width()));
    // The tooltip holds the full path, whatever the label elides.
    label->setToolTip(Q(path));
}

int Run_Tallymill_Window(int& argc, char** argv) {
    // The application, sink, session, chooser and form are locals of this call, destroyed in
    // reverse order once the event loop ends.
    QApplication application(argc, argv);
    const auto messages = std::make_shared<TQt_Message_Sink>();
    TTally_Session session(messages);
    TQt_File_Chooser chooser;
    TForm1 form(session, chooser);
    // The chooser and sink get the form as parent only now, after the form has been built around
    // them.
    chooser.Set_Parent(&form);
    messages->Set_Parent(&form);
    form.showMaximized();
    const int result = QApplication::exec();
    // The process-wide sink is set to nullptr before the sink, session and form go out of scope.
    Install_Message_Sink(nullptr);
    return result;
}
