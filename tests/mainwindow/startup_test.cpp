// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up from a program folder: loading the definition file, the rows and caption it
// leaves, the focus the window first shows, and the start-ups that fail.
#include "error.h"
#include "valuebox.h"
#include "windowtestsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <string_view>

namespace {

// What the program puts after its folder: the system's own separator.
const std::string Separator(1, QDir::separator().toLatin1());

// Converting to QString makes QCOMPARE print both paths readably when they differ; the bytes are
// read as UTF-8.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A definition file of `count` lines, each ended by CR LF, that defines no flags.
QByteArray LinesWithoutFlags(int count) {
    // The title and a count of 0 take the first two lines; filler lines make up the rest. For
    // example, 100 gives 2 + 98 = 100 lines. Any count below 3 still gives the two lines.
    QByteArray text = "Title\r\n0\r\n";
    for (int line = 3; line <= count; ++line) {
        text += "ignored\r\n";
    }
    return text;
}

} // namespace

// Each test lays out a ProgramFolder, with or without a quillox.ini, and builds a WindowUnderTest
// from {folder, major, minor, revision}. An optional file name may be added. The test then calls
// Load and inspects the catalogue, the rows, the caption and the errors that were reported.
class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void withoutDefinitionFile();
    void loadsTheDefinedFlags_data();
    void loadsTheDefinedFlags();
    void seventeenFlagsStopAtRowSixteen();
    void failingDefinitionFiles_data();
    void failingDefinitionFiles();
    void definitionFileThatIsAFolder();
    void ninetyNineLinesLoad();
    void separatorIsAppendedToAnyFolder();
    void firstFocus_data();
    void firstFocus();
    void captionCarriesVersion_data();
    void captionCarriesVersion();
    void runningProgramIsVersionZeroNine();
    void startsOnANamedFile();
    void namedFileThatIsMissing();
};

void StartUpTest::withoutDefinitionFile() {
    ProgramFolder folder(std::nullopt);
    WindowUnderTest under({folder.folderPath(), 0, 9, 0});

    QVERIFY(!under.window.Load());

    QCOMPARE(under.errorKinds(), QStringList{KindText(quillox::ErrorKind::FileNotFound)});
    const QString message = QString::fromStdString(under.errors.front().message);
    QVERIFY2(message.contains(QStringLiteral("quillox.ini")), qPrintable(message));
    // AppFolder is set, with the separator appended, even though the load fails afterwards. It is
    // therefore set before the definition file is looked for.
    QCOMPARE(Text(under.funkce.AppFolder), Text(folder.folderPath() + Separator));
    // Nothing after the load ran: no rows, no title, no caption.
    QCOMPARE(under.rowVisibility(), RowsShownBelow(0));
    QCOMPARE(under.window.LblHra->text(), QStringLiteral("Label3"));
    QCOMPARE(under.window.windowTitle(), QString());
}

void StartUpTest::loadsTheDefinedFlags_data() {
    QTest::addColumn<int>("flags");
    QTest::newRow("0 flags") << 0;
    QTest::newRow("1 flag") << 1;
    QTest::newRow("4 flags") << 4;
    QTest::newRow("16 flags") << 16;
}

void StartUpTest::loadsTheDefinedFlags() {
    QFETCH(int, flags);
    // StartedWindow writes a definition file of `flags` flags and loads it; `loaded` holds Load's
    // result.
    StartedWindow started(flags);

    QVERIFY(started.loaded);
    QCOMPARE(started.errorKinds(), QStringList());
    QCOMPARE(Text(started.funkce.AppFolder), Text(started.folderPath() + Separator));
    QCOMPARE(int(started.funkce.FlagCount), flags);
    QCOMPARE(started.rowVisibility(), RowsShownBelow(flags));
    for (int i = 0; i < flags; ++i) {
        QCOMPARE(started.window.LblPC(i)->text(), WeightText(i));
        QCOMPARE(started.window.PrvekFLAGNAME(i)->text(), FlagName(i));
        QCOMPARE(started.window.PrvekINFO(i)->text(), FlagInfo(i));
    }
    QCOMPARE(started.togglesOn(), QList<int>());
    QCOMPARE(started.window.LblHra->text(), QString::fromLatin1(GameTitleLine));
    QCOMPARE(started.window.PrvekDMflag->text(), QStringLiteral("0"));
    // The version given is 0.9.0, which the caption writes as 0.90.
    QVERIFY(started.window.windowTitle().endsWith(QStringLiteral(" - build: 0.90")));
    // Load leaves showing the window to its caller.
    QVERIFY(!started.window.isVisible());
}

void StartUpTest::seventeenFlagsStopAtRowSixteen() {
    ProgramFolder folder(DefinitionFile(17));
    WindowUnderTest under({folder.folderPath(), 0, 9, 0});
    // A mark that shows whether the start-up got as far as writing the value box.
    under.window.PrvekDMflag->setText(QStringLiteral("untouched"));

    // Unlike a direct ShowFlags call, which throws, Load catches the failure, reports it through
    // the window's error path and returns false.
    QVERIFY(!under.window.Load());

    const QString file = folder.filePath(QStringLiteral("quillox.ini"));
    QCOMPARE(under.errorReports(),
             QStringList{KindText(quillox::ErrorKind::NoSuchControlElement) + ": " + file +
                         " defines 17 flags, but the window has rows for 16. Keep the first 16 "
                         "flags in the file, or read values of all 17 flags with quillox "
                         "--explain."});
    // The catalogue keeps all 17 flags as read. Only the display stops at the sixteenth row.
    QCOMPARE(int(under.funkce.FlagCount), 17);
    QCOMPARE(under.rowVisibility(), RowsShownBelow(16));
    QCOMPARE(under.window.PrvekFLAGNAME(15)->text(), FlagName(15));
    QCOMPARE(under.window.PrvekINFO(15)->text(), FlagInfo(15));
    QCOMPARE(under.window.windowTitle(), QString());
    // The mark survives, along with the empty caption, so the start-up stops at the failing row
    // and runs none of its later steps.
    QCOMPARE(under.window.PrvekDMflag->text(), QStringLiteral("untouched"));
}

void StartUpTest::failingDefinitionFiles_data() {
    QTest::addColumn<QByteArray>("definitionFile");
    QTest::addColumn<QString>("kind");

    using quillox::ErrorKind;
    // Seventeen flags load and fail only when shown, but 22 are refused while the file is read.
    QTest::newRow("22 flags") << DefinitionFile(22) << KindText(ErrorKind::IndexOutOfRange);
    // 16384 fits in the 16-bit FlagCount yet is still expected to overflow, while 40000 is beyond
    // what 16 bits hold at all.
    QTest::newRow("count of 16384")
        << QByteArray("Title\r\n16384\r\n") << KindText(ErrorKind::Overflow);
    QTest::newRow("count beyond 16 bits")
        << QByteArray("Title\r\n40000\r\n") << KindText(ErrorKind::Overflow);
    // Together with ninetyNineLinesLoad, this row pins the longest file accepted at 99 lines.
    QTest::newRow("100 lines") << LinesWithoutFlags(100) << KindText(ErrorKind::IndexOutOfRange);
}

void StartUpTest::failingDefinitionFiles() {
    QFETCH(QByteArray, definitionFile);
    QFETCH(QString, kind);
    ProgramFolder folder(definitionFile);
    WindowUnderTest under({folder.folderPath(), 0, 9, 0});

    QVERIFY(!under.window.Load());

    QCOMPARE(under.errorKinds(), QStringList{kind});
    // A file refused while it is read leaves no rows and no caption.
    QCOMPARE(under.rowVisibility(), RowsShownBelow(0));
    QCOMPARE(under.window.windowTitle(), QString());
}

void StartUpTest::definitionFileThatIsAFolder() {
    ProgramFolder folder(std::nullopt);
    // A folder in the place of quillox.ini exists but cannot be read as a file, so the kind is
    // FileError rather than FileNotFound.
    QVERIFY(QDir().mkdir(folder.filePath(QStringLiteral("quillox.ini"))));
    WindowUnderTest under({folder.folderPath(), 0, 9, 0});

    QVERIFY(!under.window.Load());

    QCOMPARE(under.errorKinds(), QStringList{KindText(quillox::ErrorKind::FileError)});
    QCOMPARE(under.window.windowTitle(), QString());
}

void StartUpTest::ninetyNineLinesLoad() {
    ProgramFolder folder(LinesWithoutFlags(99));
    WindowUnderTest under({folder.folderPath(), 0, 9, 0});

    QVERIFY(under.window.Load());

    QCOMPARE(under.errorKinds(), QStringList());
    // The filler lines are ignored; only the title line is shown.
    QCOMPARE(under.window.LblHra->text(), QStringLiteral("Title"));
}

void StartUpTest::separatorIsAppendedToAnyFolder() {
    ProgramFolder folder(DefinitionFile(2));
    WindowUnderTest under({folder.folderPath() + Separator, 0, 9, 0});

    QVERIFY(under.window.Load());

    // No check is made for a separator already present: a folder that ends in one gains a second,
    // and the load still succeeds.
    QCOMPARE(Text(under.funkce.AppFolder), Text(folder.folderPath() + Separator + Separator));
    QCOMPARE(under.rowVisibility(), RowsShownBelow(2));
}

void StartUpTest::firstFocus_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("focused");
    // With no flag rows, first focus goes to the value box; otherwise it goes to the first flag's
    // toggle.
    QTest::newRow("no flags") << 0 << "PrvekDMflag";
    QTest::newRow("one flag") << 1 << "Flag(0)";
    QTest::newRow("4 flags") << 4 << "Flag(0)";
}

void StartUpTest::firstFocus() {
    QFETCH(int, flags);
    QFETCH(QString, focused);
    StartedWindow started(flags);
    QVERIFY(started.loaded);

    // The window must really be shown and active before QApplication reports its focus widget.
    QVERIFY(started.showActive());

    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

void StartUpTest::captionCarriesVersion_data() {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("build");

    // Nothing stands between the minor version and the revision.
    QTest::newRow("0.9.0") << 0 << 9 << 0 << "0.90";
    // Major, a dot, then minor and revision written one after the other: 1.2.3 gives 1.23, and
    // 0.10.0 gives 0.100.
    QTest::newRow("1.2.3") << 1 << 2 << 3 << "1.23";
    QTest::newRow("0.10.0") << 0 << 10 << 0 << "0.100";
}

void StartUpTest::captionCarriesVersion() {
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, build);

    // The folder does not take part in the caption. After a Load, the window's title must equal
    // BuildCaption's text exactly.
    const QString caption = QString::fromStdString(BuildCaption({"", major, minor, revision}));
    QVERIFY2(caption.startsWith(QStringLiteral("Quillox")), qPrintable(caption));
    QVERIFY2(caption.endsWith(" - build: " + build), qPrintable(caption));

    ProgramFolder folder(DefinitionFile(0));
    WindowUnderTest under({folder.folderPath(), major, minor, revision});
    QVERIFY(under.window.Load());
    QCOMPARE(under.window.windowTitle(), caption);
}

void StartUpTest::runningProgramIsVersionZeroNine() {
    const ApplicationInfo running = ApplicationInfo::OfRunningProgram();
    QCOMPARE(running.major, 0);
    QCOMPARE(running.minor, 9);
    QCOMPARE(running.revision, 0);
    const QString folder = QString::fromStdString(running.folder);
    // The running program's folder is its canonical directory, written with native separators and
    // without a trailing one. That is why Load appends the separator to it.
    QCOMPARE(folder, QDir::toNativeSeparators(
                         QDir(QCoreApplication::applicationDirPath()).canonicalPath()));
    QVERIFY(!folder.endsWith(QDir::separator()));
}

// A file named on the command line, in a folder of its own; the program's folder holds a
// quillox.ini of 16 flags that must not be read.
void StartUpTest::startsOnANamedFile() {
    ProgramFolder programFolder(DefinitionFile(16));
    QTemporaryDir elsewhere;
    const QString named = elsewhere.filePath(QStringLiteral("mygame.ini"));
    QFile file(named);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // After the title and the count of 3, each flag takes two lines, its name and then its info.
    file.write("My own game\r\n3\r\nAlpha\r\nFirst\r\nBeta\r\nSecond\r\nGamma\r\nThird\r\n");
    file.close();
    WindowUnderTest under({programFolder.folderPath(), 0, 9, 0},
                          QFile::encodeName(named).toStdString());

    QVERIFY(under.window.Load());

    QCOMPARE(under.errorKinds(), QStringList());
    QCOMPARE(under.window.LblHra->text(), QStringLiteral("My own game"));
    QCOMPARE(under.rowVisibility(), RowsShownBelow(3));
    const QStringList names = {QStringLiteral("Alpha"), QStringLiteral("Beta"),
                               QStringLiteral("Gamma")};
    const QStringList infos = {QStringLiteral("First"), QStringLiteral("Second"),
                               QStringLiteral("Third")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(under.window.LblPC(i)->text(), WeightText(i));
        QCOMPARE(under.window.PrvekFLAGNAME(i)->text(), names[i]);
        QCOMPARE(under.window.PrvekINFO(i)->text(), infos[i]);
    }
    QVERIFY(under.window.windowTitle().endsWith(QStringLiteral(" - build: 0.90")));
    QCOMPARE(under.window.PrvekDMflag->text(), QStringLiteral("0"));
    // The program's own folder is still the one it lies in.
    QCOMPARE(Text(under.funkce.AppFolder), Text(programFolder.folderPath() + Separator));
}

// A named file that does not exist must fail the load. The program folder's quillox.ini of 4 flags
// is not used in its place, so no rows appear.
void StartUpTest::namedFileThatIsMissing() {
    ProgramFolder programFolder(DefinitionFile(4));
    QTemporaryDir elsewhere;
    const std::string named =
        QFile::encodeName(elsewhere.filePath(QStringLiteral("mygame.ini"))).toStdString();
    WindowUnderTest under({programFolder.folderPath(), 0, 9, 0}, named);

    QVERIFY(!under.window.Load());

    QCOMPARE(under.errorKinds(), QStringList{KindText(quillox::ErrorKind::FileNotFound)});
    // The message must carry the path exactly as it was given.
    QVERIFY2(under.errors.front().message.find(named) != std::string::npos,
             under.errors.front().message.c_str());
    QCOMPARE(under.rowVisibility(), RowsShownBelow(0));
    QCOMPARE(under.window.windowTitle(), QString());
}

// QTEST_MAIN, because these tests show widgets and read the application's focus.
QTEST_MAIN(StartUpTest)
#include "startup_test.moc"
