#pragma once

// The main window on the offscreen platform, in a settings folder of its
// own, with its message boxes and file dialog answered by the test.
#include "controls/decorated_button.h"
#include "controls/decorated_label.h"
#include "look/classic_look.h"
#include "mainwin/grid/draw_grid.h"
#include "mainwin/main_window.h"
#include "paths/recent_paths.h"
#include "store/store_session.h"
#include "support/test_env.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace wdx::mainwin::test {

// Every slot of the store's current copy, of every grantee on every object
// of the catalogue: grantee, object and kind index to granted, grant option
// and grantor.
using SlotKey = std::tuple<std::string, store::ObjectRef, int>;
using SlotValue = std::tuple<bool, bool, std::string>;
using Matrix = std::map<SlotKey, SlotValue>;

inline Matrix currentMatrix(const store::PrivList& list, const store::ObjectCatalogue& catalogue) {
    Matrix all;
    for (const store::Grantee& grantee : list.grantees())
        for (const store::CatalogueEntry& entry : catalogue.entries()) {
            const store::Privilege record = list.record(grantee, entry.ref());
            for (int i = 0; i < store::KindCount; ++i) {
                const store::PrivSlot& s = record.current[static_cast<std::size_t>(i)];
                all[{grantee.name, entry.ref(), i}] = {s.granted, s.grantOption,
                                                       std::string(s.grantor)};
            }
        }
    return all;
}

// Answers the next modal dialog of type T once it is open.
template <typename T> void answerModal(std::function<void(T&)> answer) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(20);
}

// Opens the popup menu of the widget as a right click at the point does and
// clicks the entry of that text.
inline void clickPopupEntry(QWidget& target, const char* menuName, const QString& text,
                            QPoint at = QPoint(10, 10)) {
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, target.mapToGlobal(at));
    QApplication::sendEvent(&target, &request);
    auto* menu = target.window()->findChild<QMenu*>(QLatin1String(menuName));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QList<QAction*> actions = menu->actions();
    const auto entry = std::find_if(actions.begin(), actions.end(),
                                    [&](const QAction* a) { return a->text() == text; });
    ASSERT_NE(entry, actions.end()) << qPrintable(text);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*entry).center());
    EXPECT_FALSE(menu->isVisible());
}

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { look::installClassicStyle(*qApp); }

    void SetUp() override {
        ASSERT_TRUE(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        // The recovery files of pending edits, a test's own.
        qputenv("XDG_STATE_HOME", m_config.filePath(QStringLiteral("state")).toLocal8Bit());
    }
    void TearDown() override {
        closeWindow();
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_STATE_HOME");
    }

    // Makes the window (formCreate runs), shown, logging in as SYSDBA unless
    // told otherwise.
    MainWindow& openWindow() {
        m_paths.emplace();
        m_window = std::make_unique<MainWindow>();
        m_store = &m_window->session();
        m_window->setPrompts(answers());
        m_window->setLoginPrompt(countedLogin(wdx::test::sysdbaLogin()));
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }
    // formDestroy, the window's session with it.
    void closeWindow() {
        m_store = nullptr;
        m_window.reset();
        m_paths.reset();
    }

    // The login prompt, counting its calls and noting what it was shown.
    db::LoginPrompt countedLogin(db::LoginPrompt prompt) {
        return [this, prompt](db::LoginRequest& request) {
            ++logins;
            loginDatabase = request.databaseName;
            loginUser = request.userName;
            return prompt(request);
        };
    }

    Prompts answers() {
        return {[this](const QString& text) { errors << text; },
                [this](const QString& text) { messages << text; },
                [this](const QString& text) {
                    questions << text;
                    return confirmAnswer;
                },
                [this](const QString& text) {
                    questions << text;
                    destructiveQuestions << text;
                    return confirmAnswer;
                },
                [this](const FileFilter& filter) {
                    filters << filter.patterns;
                    return fileToChoose;
                },
                [this](const QString&, const QString& text, const QStringList& lines) {
                    lists << text;
                    listLines << lines;
                },
                [this](const QString&, const QString& text, const QStringList& lines) {
                    listQuestions << text;
                    listLines << lines;
                    return confirmListAnswer;
                },
                [this](int changeCount) {
                    pendingQuestions << changeCount;
                    return pendingAnswer;
                },
                [this](const FileFilter& filter, const QString& suggestedName) {
                    filters << filter.patterns;
                    suggestedNames << suggestedName;
                    return fileToSave;
                },
                [this](const QString& text, const QStringList& offered) {
                    questions << text;
                    choices << offered;
                    return choiceAnswer;
                },
                [this](const QString&, const QString& text, const QStringList& lines,
                       const std::function<void()>&) {
                    lists << text;
                    listLines << lines;
                }};
    }

    template <typename T> T& widget(const char* name) const {
        T* found = m_window->findChild<T*>(QLatin1String(name));
        if (!found)
            throw std::logic_error(std::string("no widget ") + name);
        return *found;
    }
    controls::VButton& button(const char* name) const { return widget<controls::VButton>(name); }
    QLineEdit& pathEdit() const { return widget<QLineEdit>("databasePathEdit"); }
    QLineEdit& isc4Edit() const { return widget<QLineEdit>("securityPathEdit"); }
    QListWidget& objectList() const { return widget<QListWidget>("objectList"); }
    QListWidget& userList() const { return widget<QListWidget>("userList"); }
    DrawGrid& grid() const { return widget<DrawGrid>("privilegeGrid"); }
    QString status() const { return button("connectionStatus").caption(); }

    void click(const char* name) {
        QTest::mouseClick(&button(name), Qt::LeftButton, {}, QPoint(8, 8));
    }
    // A key as the window system hands it to the window.
    // An accelerator clicks its button a moment later, as a click it shows.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_window->windowHandle(), k, modifiers);
        if (modifiers & Qt::AltModifier)
            QTest::qWait(250);
    }
    // Opens the hidden list with its button and clicks the entry in its popup.
    void chooseFromList(const char* listButton, const char* list, const QString& entry) {
        auto& combo = widget<QComboBox>(list);
        click(listButton);
        QAbstractItemView* view = combo.view();
        const int row = combo.findText(entry);
        ASSERT_GE(row, 0) << qPrintable(entry);
        ASSERT_TRUE(view->isVisible());
        const QRect item = view->visualRect(combo.model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QApplication::processEvents();
        // The popup took the window's activation; give it back.
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }
    // Selects the user's entry of the user list with a click.
    void chooseUser(const QString& name) {
        const auto found = userList().findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << qPrintable(name);
        userList().scrollToItem(found.front());
        QTest::mouseClick(userList().viewport(), Qt::LeftButton, {},
                          userList().visualItemRect(found.front()).center());
    }
    void typePath(const QString& path) {
        pathEdit().setFocus();
        pathEdit().selectAll();
        QTest::keyClicks(&pathEdit(), path);
    }
    // Types the path and connects with F3.
    void connectTo(const std::string& path) {
        typePath(QString::fromStdString(path));
        key(Qt::Key_F3);
    }

    static std::string fixture() { return wdx::test::serverDatabase("privs.fdb"); }

    QTemporaryDir m_config;
    // The open window's session.
    store::StoreSession* m_store = nullptr;
    std::optional<paths::RecentPaths> m_paths;
    std::unique_ptr<MainWindow> m_window;

    QStringList errors;
    QStringList messages;
    QStringList questions;
    QStringList filters;
    bool confirmAnswer = false;
    // The questions among them whose default answer is No.
    QStringList destructiveQuestions;
    // The list messages and questions, and the lines of the last one.
    QStringList lists;
    QStringList listQuestions;
    QList<QStringList> listLines;
    bool confirmListAnswer = false;
    // The change counts the question about pending edits was asked with.
    QList<int> pendingQuestions;
    PendingEditsAnswer pendingAnswer = PendingEditsAnswer::Cancel;
    QString fileToChoose;
    // The save-file dialogs' offered names, and the file they give.
    QStringList suggestedNames;
    QString fileToSave;
    // The choices offered, and the index answered.
    QList<QStringList> choices;
    int choiceAnswer = -1;
    int logins = 0;
    std::string loginDatabase;
    std::string loginUser;
};

} // namespace wdx::mainwin::test
