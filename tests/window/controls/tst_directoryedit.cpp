/*
 * Checks DirectoryEdit, a folder field with a chooser button. It covers the chooser's starting
 * folder and its answer, Alt+Down, dropped URLs, the letter-case rule applied on every way text
 * can arrive, folder-only completion, and that typing costs no more in a folder of many files.
 * Folder dialogs go through ScriptedDialogs: the tests queue answers in folderAnswers and read
 * requests back from folderRequests. Each test builds its own Folders tree in a temporary
 * directory and a FolderWindow whose other field holds the focus first, so the test decides when
 * the folder field gets it.
 */
#include "../../settings/CpuClock.h"
#include "ScriptedDialogs.h"
#include "controls/DirectoryEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A folder field and another field that holds the focus, on an active window.
struct FolderWindow {
    QWidget window;
    QLineEdit *other = new QLineEdit(&window);
    DirectoryEdit *folder = new DirectoryEdit(&window);

    FolderWindow()
    {
        other->setGeometry(0, 0, 100, 19);
        folder->setGeometry(0, 30, 361, 19);
        window.resize(400, 200);
    }

    // The focus goes to other, not to the folder field, so tests that check where the focus ends
    // after a choice start from a known place. Returns false if the window never activates.
    bool showWithFocusElsewhere()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        other->setFocus();
        return other->hasFocus();
    }
};

// Folders and a file to choose and drop: <temp>/Produtos, <temp>/Produtos/Fotos,
// <temp>/Produtos/foto.jpg.
struct Folders {
    QTemporaryDir temp;
    QString products;
    QString photos;
    QString photo;

    // The names keep capital letters because the letter-case tests compare against toUpper(), and
    // the FOTOS lookup in theDefaultRuleAsksTheFileSystem needs Fotos to exist. Opening foto.jpg
    // write-only creates it empty; the QFile closes it when it goes out of scope.
    Folders()
    {
        products = temp.filePath(QStringLiteral("Produtos"));
        photos = products + QStringLiteral("/Fotos");
        photo = products + QStringLiteral("/foto.jpg");
        QDir().mkpath(photos);
        QFile file(photo);
        file.open(QIODevice::WriteOnly);
    }
};

// What typing into a huge folder may cost beyond an empty one; sanitizer builds are slower.
#ifdef TAVRO_SANITIZED
constexpr qint64 kHugeFolderMarginMs = 1000;
#else
constexpr qint64 kHugeFolderMarginMs = 100;
#endif

// A folder of `count` empty files, made with plain system calls to keep the test short.
bool makeFolderOfFiles(const QString &folder, int count)
{
    // mkpath also returns true when the folder already exists.
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = QFile::encodeName(folder + QStringLiteral("/foto%1.jpg").arg(i));
        // O_EXCL makes the call fail if a file of that name already exists, so a leftover file
        // gives a false return rather than being reused. O_CLOEXEC keeps the descriptor out of any
        // child process.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

// Processor time of putting `folder` into a field, as a load does, and typing ten letters
// after it, with the default letter-case rule.
qint64 msToFillAndType(const QString &folder)
{
    FolderWindow w;
    // -1 marks a window that never became active; the caller's QVERIFY rejects it.
    if (!w.showWithFocusElsewhere())
        return -1;
    w.folder->setFocus();
    // The clock starts only after the window is up and the field has the focus, so showing the
    // window is not counted.
    const CpuClock clock;
    // The text ends in a slash, so the ten letters typed next form a name inside folder: for a
    // folder ending in Cheia, the field ends with Cheia/Fotografia.
    w.folder->setFolderText(folder + QStringLiteral("/"));
    QTest::keyClicks(w.folder, QStringLiteral("Fotografia"));
    // Runs pending events so that any work queued by the typing is charged to this clock before it
    // is read.
    QCoreApplication::processEvents();
    return clock.elapsedMs();
}

// Sends a drag-enter and then a drop at the field's centre, as a real drag would. Returns false as
// soon as the enter is refused, so a refused drag never reaches the drop handler; otherwise
// returns whether the drop was accepted.
bool drop(DirectoryEdit *edit, const QList<QUrl> &urls)
{
    // The data stays on the stack for both events, which only hold a pointer to it.
    QMimeData data;
    data.setUrls(urls);
    const QPoint centre = edit->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &dropped);
    return dropped.isAccepted();
}

// Letter-case rules handed to setLetterCaseRule. This one reports every path as ignoring case, so
// the field is expected to show its text in capitals; keepsCase reports none and leaves text as it
// came.
bool ignoresCase(const QString &)
{
    return true;
}

bool keepsCase(const QString &)
{
    return false;
}

} // namespace

class DirectoryEditTest : public QObject
{
    Q_OBJECT

private slots:
    void theChooserStartsAtTheFolderInTheField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("startsThere");
        QTest::newRow("an existing folder") << "products" << true;
        QTest::newRow("a folder that does not exist") << "/no/such/folder" << false;
        QTest::newRow("a file, not a folder") << "photo" << false;
        QTest::newRow("empty") << "" << false;
        // A drive-letter path is expected to be treated like any other text that names no existing
        // folder.
        QTest::newRow("a Windows path") << "C:\\Ostrel\\Imagens" << false;
    }

    void theChooserStartsAtTheFolderInTheField()
    {
        QFETCH(QString, text);
        QFETCH(bool, startsThere);
        Folders folders;
        // The rows products and photo are swapped for the real paths; the other rows are used as
        // they stand.
        const QString path = text == QLatin1String("products") ? folders.products
                             : text == QLatin1String("photo")  ? folders.photo
                                                               : text;
        ScriptedDialogs dialogs;
        FolderWindow w;
        QVERIFY(w.showWithFocusElsewhere());
        w.folder->setLetterCaseRule(keepsCase);
        w.folder->setText(path);
        QTest::mouseClick(w.folder->button(), Qt::LeftButton);
        QCOMPARE(dialogs.folderRequests.size(), 1);
        // When the text names no existing folder, the chooser is expected to open at the root,
        // "/".
        QCOMPARE(dialogs.folderRequests[0], startsThere ? path : QStringLiteral("/"));
    }

    void confirmingReplacesTheTextAndCancellingKeepsIt_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirm") << true;
        QTest::newRow("cancel") << false;
    }

    void confirmingReplacesTheTextAndCancellingKeepsIt()
    {
        QFETCH(bool, confirm);
        Folders folders;
        ScriptedDialogs dialogs;
        FolderWindow w;
        QVERIFY(w.showWithFocusElsewhere());
        w.folder->setLetterCaseRule(keepsCase);
        w.folder->setText(QStringLiteral("/antes"));
        // An empty optional scripts a cancelled dialog; the field must then keep /antes.
        dialogs.folderAnswers.push_back(confirm ? std::optional<QString>(folders.photos) : std::nullopt);
        QTest::mouseClick(w.folder->button(), Qt::LeftButton);
        QCOMPARE(w.folder->text(), confirm ? folders.photos : QStringLiteral("/antes"));
        // Either way the field takes the focus afterwards.
        QCOMPARE(QApplication::focusWidget(), w.folder);
    }

    void altDownOpensTheChooser_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("opened");
        QTest::newRow("Alt+Down") << int(Qt::AltModifier) << 1;
        QTest::newRow("Down") << int(Qt::NoModifier) << 0;
        QTest::newRow("Ctrl+Down") << int(Qt::ControlModifier) << 0;
    }

    void altDownOpensTheChooser()
    {
        QFETCH(int, modifiers);
        QFETCH(int, opened);
        Folders folders;
        ScriptedDialogs dialogs;
        // The answer is queued even for rows that must not open the chooser; those rows then
        // expect no request and an empty field.
        dialogs.folderAnswers.push_back(folders.products);
        FolderWindow w;
        QVERIFY(w.showWithFocusElsewhere());
        w.folder->setLetterCaseRule(keepsCase);
        w.folder->setFocus();
        QTest::keyClick(w.folder, Qt::Key_Down, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(dialogs.folderRequests.size(), opened);
        QCOMPARE(w.folder->text(), opened ? folders.products : QString());
    }

    void aFieldThatCannotTakeTheFocusStaysWithout()
    {
        ScriptedDialogs dialogs;
        FolderWindow w;
        QVERIFY(w.showWithFocusElsewhere());
        w.folder->setLetterCaseRule(keepsCase);
        w.folder->setEnabled(false);
        dialogs.folderAnswers.push_back(QStringLiteral("/tmp"));
        // A disabled field still takes the chosen folder, but the focus must stay on other.
        w.folder->chooseFolder();
        QCOMPARE(w.folder->text(), QStringLiteral("/tmp"));
        QCOMPARE(QApplication::focusWidget(), w.other);
    }

    void aDropNamesAFolder_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a folder") << "photos" << "photos";
        // A dropped file puts the folder that holds it into the field.
        QTest::newRow("a file names its folder") << "photo" << "products";
        // The expected text has no trailing slash.
        QTest::newRow("a folder with a trailing slash") << "photos/" << "photos";
    }

    void aDropNamesAFolder()
    {
        QFETCH(QString, dropped);
        QFETCH(QString, expected);
        Folders folders;
        auto pathOf = [&](const QString &name) {
            // Maps a row's name to a real path. photos plus any suffix becomes the Fotos path plus
            // that suffix, since mid(6) drops the six letters of photos; photo is the file; any
            // other name is the products folder.
            if (name.startsWith(QLatin1String("photos")))
                return folders.photos + name.mid(6);
            return name == QLatin1String("photo") ? folders.photo : folders.products;
        };
        FolderWindow w;
        QVERIFY(w.showWithFocusElsewhere());
        w.folder->setLetterCaseRule(keepsCase);
        w.folder->setText(QStringLiteral("/antes"));
        QVERIFY(drop(w.folder, {QUrl::fromLocalFile(pathOf(dropped))}));
        QCOMPARE(w.folder->text(), pathOf(expected));
    }

    void aDropOfNoLocalFileIsRefused()
    {
        FolderWindow w;
        QVERIFY(w.showWithFocusElsewhere());
        w.folder->setText(QStringLiteral("/antes"));
        // Both a web URL and an empty URL list must end unaccepted, and the text must stay /antes.
        QVERIFY(!drop(w.folder, {QUrl(QStringLiteral("https://example.org/pasta"))}));
        QVERIFY(!drop(w.folder, {}));
        QCOMPARE(w.folder->text(), QStringLiteral("/antes"));
    }

    void letterCaseFollowsTheFileSystem_data()
    {
        QTest::addColumn<bool>("ignoresCase");
        QTest::addColumn<QString>("way");
        // Ten rows: each of the five ways text can reach the field, once under each rule.
        for (const char *way : {"typing", "setText", "setFolderText", "chooser", "drop"}) {
            QTest::addRow("ignoring case, %s", way) << true << QString::fromLatin1(way);
            QTest::addRow("keeping case, %s", way) << false << QString::fromLatin1(way);
        }
    }

    void letterCaseFollowsTheFileSystem()
    {
        QFETCH(bool, ignoresCase);
        QFETCH(QString, way);
        Folders folders;
        ScriptedDialogs dialogs;
        FolderWindow w;
        QVERIFY(w.showWithFocusElsewhere());
        w.folder->setLetterCaseRule(ignoresCase ? ::ignoresCase : keepsCase);
        const QString path = folders.photos;
        // Every way must pass through the rule: with ignoresCase the field ends with
        // path.toUpper(), with keepsCase it ends with path unchanged.
        if (way == QLatin1String("typing")) {
            w.folder->setFocus();
            QTest::keyClicks(w.folder, path);
        } else if (way == QLatin1String("setText")) {
            w.folder->setText(path);
        } else if (way == QLatin1String("setFolderText")) {
            w.folder->setFolderText(path);
        } else if (way == QLatin1String("chooser")) {
            dialogs.folderAnswers.push_back(path);
            w.folder->chooseFolder();
        } else {
            QVERIFY(drop(w.folder, {QUrl::fromLocalFile(path)}));
        }
        QCOMPARE(w.folder->text(), ignoresCase ? path.toUpper() : path);
    }

    void changingTheRuleRefitsTheText()
    {
        // A widget that was never shown is enough here: setting a new rule refits the text already
        // in the field.
        DirectoryEdit folder;
        folder.setLetterCaseRule(keepsCase);
        folder.setText(QStringLiteral("/home/Fotos"));
        folder.setLetterCaseRule(ignoresCase);
        QCOMPARE(folder.text(), QStringLiteral("/HOME/FOTOS"));
    }

    void theDefaultRuleAsksTheFileSystem_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("an existing folder") << "photos";
        QTest::newRow("a file") << "photo";
        QTest::newRow("a folder still to be made") << "photos/Nova/Pasta";
    }

    void theDefaultRuleAsksTheFileSystem()
    {
        QFETCH(QString, path);
        Folders folders;
        const QString full = path == QLatin1String("photo") ? folders.photo
                                                            : folders.photos + path.mid(6);
        // What the file system itself says: does the folder's name in capitals reach it?
        const bool ignoresCase = QFileInfo(folders.products + QStringLiteral("/FOTOS")).isDir();
        // No rule is set, so the field uses its default. For a folder, a file and a path not yet
        // made, it must agree with what the file system said above.
        DirectoryEdit folder;
        folder.setText(full);
        QCOMPARE(folder.text(), ignoresCase ? full.toUpper() : full);
    }

    // The letter-case question is answered once per file system, never by listing a folder.
    void typingCostsTheSameInAHugeFolder()
    {
        QTemporaryDir temp;
        const QString empty = temp.filePath(QStringLiteral("Vazia"));
        const QString huge = temp.filePath(QStringLiteral("Cheia"));
        QVERIFY(QDir().mkpath(empty));
        // One hundred thousand files, made with plain system calls.
        QVERIFY(makeFolderOfFiles(huge, 100000));
        msToFillAndType(empty); // the first call pays for the question itself

        // The empty folder is measured first and the huge one second, both after the warm-up call,
        // so neither pays the one-time cost.
        const qint64 emptyMs = msToFillAndType(empty);
        const qint64 hugeMs = msToFillAndType(huge);
        QVERIFY(emptyMs >= 0 && hugeMs >= 0);
        qInfo("empty folder %lld ms, 100000 files %lld ms", emptyMs, hugeMs);
        // The huge folder may take at most kHugeFolderMarginMs more than the empty one: with 40 ms
        // for the empty folder and the 100 ms margin, anything up to 140 ms passes.
        QVERIFY2(hugeMs <= emptyMs + kHugeFolderMarginMs,
                 qPrintable(QStringLiteral("%1 ms against %2 ms").arg(hugeMs).arg(emptyMs)));
    }

    void suggestsFoldersOnly()
    {
        Folders folders;
        // Fornecedores is a folder and Fotografia.txt is a file, and both start with Fo like
        // Fotos. Only the two folders may be suggested.
        QDir(folders.products).mkdir(QStringLiteral("Fornecedores"));
        QFile(folders.products + QStringLiteral("/Fotografia.txt")).open(QIODevice::WriteOnly);
        FolderWindow w;
        QVERIFY(w.showWithFocusElsewhere());
        w.folder->setLetterCaseRule(keepsCase);
        w.folder->setFocus();
        QTest::keyClicks(w.folder, folders.products + QStringLiteral("/Fo"));
        QCompleter *completer = w.folder->completer();
        QVERIFY(completer);
        QStringList suggestions;
        // Completion may fill in later, so the lambda rebuilds the list on each try until it holds
        // two entries or 5000 ms pass.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                completer->complete();
                suggestions.clear();
                // setCurrentRow returns false past the last row, which ends the loop.
                for (int row = 0; completer->setCurrentRow(row); ++row)
                    suggestions << completer->currentCompletion();
                return suggestions.size() == 2;
            }(),
            5000);
        // Sorted so the comparison does not depend on the order in which the completer lists the
        // suggestions.
        suggestions.sort();
        QCOMPARE(suggestions, (QStringList{folders.products + QStringLiteral("/Fornecedores"), folders.photos}));
    }
};

QTEST_MAIN(DirectoryEditTest)
#include "tst_directoryedit.moc"
