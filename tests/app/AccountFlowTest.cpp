// The account screens on the whole game against a backend service on 127.0.0.1: the account
// popup's buttons by the saved sign-in, the sign-in sequence behind the loading popup, the choice
// between the device's and the cloud's progress, the once-a-day save and the delete; and two data
// folders sharing one account through the cloud.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GameRoot.h"
#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/config/ConfigManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/ports/HomePorts.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/startup/GameComposition.h"
#include "gameplay/startup/MainManager.h"
#include "home/HomeMenu.h"
#include "home/account/AccountInfoView.h"
#include "home/account/AccountPopup.h"
#include "home/account/ChooseAccountConfirmPopup.h"
#include "home/account/ChooseAccountPopup.h"
#include "home/account/DeleteAccountConfirmPopup.h"
#include "home/account/DeleteAccountPopup.h"
#include "home/account/NoInternetPopup.h"
#include "home/account/SaveAccountConfirmPopup.h"
#include "home/tabs/HomeTab.h"
#include "platform/backend/AccountNamePopup.h"
#include "platform/backend/LocalBackend.h"
#include "platform/backend/LocalBackendHost.h"
#include "services/ads/GameAds.h"
#include "services/backend/GameServices.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

using savetest::TempFolder;
// The step for input and popups, a sixtieth of a second; only the start-up and the teardown of a
// Device use the coarser 0.1 s.
constexpr float kFrame = 1.0f / 60.0f;

// One device: the whole game in its own data folder, talking to the backend at `address`, past its
// start-up and on the home screen.
class Device {
public:
    // The reset must come before Compose, which builds the game anew in the same process. The
    // backend address reaches the game through the options, so two Devices given the same address
    // talk to the same server while keeping separate data folders.
    Device(const std::filesystem::path& folder, const std::string& address, uint32_t seed) {
        // The tables of an earlier run in this process are gone with it.
        tessaro::config::ConfigManager::ResetForTests();
        GameComposition::Settings settings;
        settings.persistentDataPath = folder;
        settings.seed = seed;
        GameRoot::Options options;
        options.crashReports = false;
        options.askWorldTime = false;
        options.backendAddress = address;
        GameRoot::AddEveryLayer(settings, options);
        game = GameComposition::Compose(settings);
        // 70 steps of 0.1 s are 7 s of game time, enough to get past the start-up. Popups that
        // opened on the way are then closed, so that they cannot cover the buttons a test taps,
        // and 30 short frames (half a second) let the home screen come to rest.
        for (int i = 0; i < 70; ++i) app.Step(0.1f);
        game.manager->BackToHomeMenu(nullptr);
        game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
        app.StepFrames(30, kFrame);
    }
    // Destroys the game while `app` is still alive and runs one more step before the data path is
    // cleared. A later Device in the same test then starts with its own folder.
    ~Device() {
        engine::Destroy(game.main);
        app.Step(0.1f);
        engine::Application::SetPersistentDataPath({});
    }

    GameServices* Services() const { return GameServices::I(); }
    // Null when the game's main object carries no backend host; PumpUntil then just steps frames.
    platform::LocalBackend* Backend() const {
        auto* host = game.main->GetComponent<platform::LocalBackendHost>();
        return host ? host->Backend() : nullptr;
    }
    // Steps frames, waiting for the backend's answers on their way, until `done` holds.
    bool PumpUntil(const std::function<bool()>& done, int frames = 900) {
        // Frames here pass much faster than real time, while the server answers in real time, so
        // each frame with a request on its way first waits up to 200 ms for an answer. The
        // identity provider is waited for only when the client has nothing in flight. The default
        // 900 frames are 15 s of game time.
        for (int i = 0; i < frames && !done(); ++i) {
            platform::LocalBackend* backend = Backend();
            if (backend && backend->Client()->InFlight() > 0) {
                backend->Client()->WaitForAnswer(std::chrono::milliseconds(200));
            } else if (backend && backend->Identity()->InFlight() > 0) {
                backend->Identity()->WaitForAnswer(200);
            }
            app.Step(kFrame);
        }
        // Asked once more because the last step may have made the condition true; the result is
        // false only if it still does not hold after all the frames.
        return done();
    }
    // 40 frames are two thirds of a second, time for popups to finish opening or closing before a
    // test looks at them or taps.
    void Settle() { app.StepFrames(40, kFrame); }

    template <class T>
    T* Shown(const char* id) const {
        // Null in three cases: the view is not shown, its object is inactive in the hierarchy, or
        // it is not a T. Callers can therefore use one null check for both the presence and the
        // type.
        molvane::BaseUIView* view = nullptr;
        if (!game.ui->IsSpecificViewShown(id, view) || !view->gameObject()->activeInHierarchy())
            return nullptr;
        return dynamic_cast<T*>(view);
    }
    bool IsShown(const char* id) const { return Shown<molvane::BaseUIView>(id) != nullptr; }
    // Sends a real pointer press and release to the button's centre instead of calling its
    // handler, so the tap takes the same path as a player's. The press and the release fall in
    // different frames, so that the game sees both. A null button fails the test but returns only
    // from this helper; the calling test goes on.
    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vector2 p = screentest::UiRig::CentreOf(button->transform());
        engine::Input::InjectPointerDown(p);
        app.Step(kFrame);
        engine::Input::InjectPointerUp(p);
        app.StepFrames(2, kFrame);
    }
    // Sets the whole text at once and steps no frame, so a check right after it sees what the
    // change itself caused.
    void Type(engine::InputField* field, const std::string& text) { field->SetText(text); }

    AccountPopup* OpenAccount() {
        auto* popup = game.ui->Open<AccountPopup>(Define::UIName::ACCOUNT_POPUP);
        Settle();
        return popup;
    }
    // Answers the local provider's account-name dialog.
    bool AnswerName(const std::string& name) {
        // False when the dialog has not appeared within PumpUntil's 900 frames, so the caller can
        // stop instead of using a null dialog.
        if (!PumpUntil([this] { return IsShown(platform::AccountNamePopup::ID); })) return false;
        auto* dialog = Shown<platform::AccountNamePopup>(platform::AccountNamePopup::ID);
        dialog->NameField()->SetText(name);
        dialog->OnClickConfirm();
        return true;
    }
    // Signs in with Google from the account popup as `name`, up to the choice popup.
    ChooseAccountPopup* SignInToChoice(AccountPopup* account, const std::string& name) {
        // Covers the whole sign-in sequence: tap, loading popup, name dialog, then the choice. The
        // name picks the account, so two Devices signing in with the same name reach the same
        // cloud data.
        Tap(account->_googleSignInButton.get());
        EXPECT_TRUE(IsShown(Define::UIName::LOADING_POPUP)) << "the loading popup covers the sequence";
        if (!AnswerName(name)) return nullptr;
        // The result of the wait is not looked at here: if the choice never appears, the lookup at
        // the end returns null and the caller's assertion reports it.
        PumpUntil([this] { return IsShown(Define::UIName::CHOOSE_ACCOUNT_POPUP); });
        Settle();
        EXPECT_FALSE(IsShown(Define::UIName::LOADING_POPUP));
        return Shown<ChooseAccountPopup>(Define::UIName::CHOOSE_ACCOUNT_POPUP);
    }
    // Picks a card of the choice, types the word and confirms; waits for the upload's answer.
    void Choose(ChooseAccountPopup* choice, bool cloud, const std::string& word = "CONFIRM") {
        // `cloud` picks the server's card, otherwise the device's own. The confirm button takes
        // the tap only with the right word in the field, so a wrong `word` leaves the choice open
        // and the wait below runs to its end.
        Tap(cloud ? choice->_serverAccountButton.get() : choice->_localAccountButton.get());
        Settle();
        auto* confirm = Shown<ChooseAccountConfirmPopup>(Define::UIName::CHOOSE_ACCOUNT_CONFIRM_POPUP);
        ASSERT_NE(confirm, nullptr);
        Type(confirm->_inputField.get(), word);
        Tap(confirm->_confirmButton.get());
        // The choice popup closing is the sign that the confirmed choice has been carried out, so
        // callers may check the progress and the save time afterwards.
        PumpUntil([this] { return !IsShown(Define::UIName::CHOOSE_ACCOUNT_POPUP); });
        Settle();
    }
    std::string Localized(const char* key) const { return GameLocalization::I()->GetString(key); }

    // Declared before `game`, so the application exists when the constructor composes the game and
    // is destroyed after the game's object handles.
    engine::Application app;
    GameComposition::Objects game;
};

// The world around the devices: a reachable network, a fake clock and a running backend server
// with its own folder. Devices are locals of the test bodies, so they are torn down before this
// fixture stops the server.
class AccountFlowTest : public testing::Test {
protected:
    // Reachability and the clock are process-wide, so both are set before a test composes a game.
    // The fixed start at noon on 1 December 2026 makes the once-a-day rule independent of the day
    // the tests run.
    AccountFlowTest() {
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        clock->SetUtcNow(engine::DateTime(2026, 12, 1, 12, 0, 0));
        engine::DeviceClock::Set(clock);
        server = platform::OpenBackendServer(serverFolder.path(), {});
        server->Start();
    }
    // Undoes the process-wide settings so that the next fixture starts from the real clock and no
    // probe; the server is stopped first, while its folder still exists.
    ~AccountFlowTest() override {
        server->Stop();
        engine::DeviceClock::Reset();
        engine::Device::SetReachabilityProbe({});
    }

    boardtest::ShippedGameData data;
    // Members are destroyed in reverse order, so `server` goes before the folder it works in.
    // Folders A and B stand for two devices, or for one device across a restart when a test uses A
    // twice.
    TempFolder serverFolder;
    TempFolder folderA;
    TempFolder folderB;
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
    std::unique_ptr<platform::BackendServer> server;
};

// Each case writes a sign-in record directly and then opens the account popup, so no backend login
// is needed to see every state of the buttons.
TEST_F(AccountFlowTest, TheButtonsFollowTheSavedSignInAndTheOnceADayRule) {
    Device device(folderA.path(), server->Address(), 3);
    // Save times are counted back from the fake clock's reading, not from the machine's.
    const int64_t now = clock->UtcNow().ToUnixSeconds();
    struct Case {
        const char* name;
        ELoginType login;
        int64_t lastSave;
        // The expected state of the four buttons. `save` depends on both the sign-in and the time
        // of the last save, `del` on the sign-in alone.
        bool fbOn, googleOn, save, del;
        const char* fbKey;
        const char* googleKey;
    };
    // The provider in use keeps its button, now as a sign-out, while the other provider's is
    // disabled; signed out, both can be tapped. A save time of 0 means never saved and allows a
    // save. The last two cases bracket the daily rule: 3600 s after a save the button is off,
    // 86400 s after it is on.
    const Case cases[] = {
        {"signed out", ELoginType::None, 0, true, true, false, false, "STRING_SIGN_IN_FACEBOOK",
         "STRING_SIGN_IN_GOOGLE"},
        {"Facebook, never saved", ELoginType::Facebook, 0, true, false, true, true,
         "STRING_SIGN_OUT_FACEBOOK", "STRING_SIGN_IN_GOOGLE"},
        {"Google, saved an hour ago", ELoginType::Google, now - 3600, false, true, false, true,
         "STRING_SIGN_IN_FACEBOOK", "STRING_SIGN_OUT_GOOGLE"},
        {"Google, saved a day ago", ELoginType::Google, now - 86400, false, true, true, true,
         "STRING_SIGN_IN_FACEBOOK", "STRING_SIGN_OUT_GOOGLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is replaced before the popup opens, because the popup is expected to show the
        // state it finds on opening; it is closed at the end of the case so that the next one
        // opens it afresh.
        device.Services()->SetData(
            nlohmann::json{{"loginType", static_cast<int>(c.login)}, {"lastSaveTime", c.lastSave}}.dump());
        AccountPopup* account = device.OpenAccount();
        ASSERT_NE(account, nullptr);
        EXPECT_TRUE(account->_fbSignInButton->gameObject()->activeSelf());
        EXPECT_TRUE(account->_googleSignInButton->gameObject()->activeSelf());
        EXPECT_FALSE(account->_appleSignInButton->gameObject()->activeSelf()) << "no Apple sign-in here";
        EXPECT_EQ(account->_fbSignInButton->interactable(), c.fbOn);
        EXPECT_EQ(account->_googleSignInButton->interactable(), c.googleOn);
        EXPECT_EQ(account->_saveAccountButton->interactable(), c.save);
        EXPECT_EQ(account->_deleteAccountButton->interactable(), c.del);
        EXPECT_EQ(account->_fbSignInText->text(), device.Localized(c.fbKey));
        EXPECT_EQ(account->_googleSignInText->text(), device.Localized(c.googleKey));
        // The name may be absent, in which case the label must be empty.
        EXPECT_EQ(account->_nameText->text(), device.game.user->DisplayName().value_or(""));
        if (c.login == ELoginType::None) screentest::UiRig::Screenshot("account-popup");
        account->CloseSelf();
        device.Settle();
    }
}

TEST_F(AccountFlowTest, WithoutANetworkOnlyTheNoInternetPopupOpensAndRetryWaitsForIt) {
    Device device(folderA.path(), server->Address(), 3);
    AccountPopup* account = device.OpenAccount();
    // The network goes away only after the popup is open, so it is the tap on the sign-in button
    // that must notice it.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    device.Tap(account->_googleSignInButton.get());
    device.Settle();
    EXPECT_FALSE(device.IsShown(Define::UIName::LOADING_POPUP));
    auto* offline = device.Shown<NoInternetPopup>(Define::UIName::NO_INTERNET_POPUP);
    ASSERT_NE(offline, nullptr);
    screentest::UiRig::Screenshot("no-internet-popup");
    device.Tap(offline->_retryButton.get());
    device.Settle();
    // Retry checks the network again: the popup stays while it is unreachable and closes on the
    // first retry after it returns.
    EXPECT_TRUE(device.IsShown(Define::UIName::NO_INTERNET_POPUP)) << "still offline";
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    device.Tap(offline->_retryButton.get());
    device.Settle();
    EXPECT_FALSE(device.IsShown(Define::UIName::NO_INTERNET_POPUP));
    // Retry only closes the popup; it does not go on with the sign-in that was tapped, so the
    // account is still signed out.
    EXPECT_FALSE(device.Services()->HaveLoggedIn());
}

// Three failures in the order of the sequence: the provider's dialog, the backend's login and the
// download. The first runs for real; the other two are produced by calling the account popup's
// callbacks with false.
TEST_F(AccountFlowTest, AFailedStepClosesTheLoadingPopupAndShowsTheNotice) {
    Device device(folderA.path(), server->Address(), 3);
    AccountPopup* account = device.OpenAccount();
    // The provider's dialog cancelled.
    device.Tap(account->_googleSignInButton.get());
    ASSERT_TRUE(device.PumpUntil([&] { return device.IsShown(platform::AccountNamePopup::ID); }));
    device.Shown<platform::AccountNamePopup>(platform::AccountNamePopup::ID)->OnClickCancel();
    // Cancelling is reported through the sequence's own answer, so the notice needs frames to
    // appear and is waited for.
    ASSERT_TRUE(device.PumpUntil([&] { return device.IsShown(Define::UIName::NOTICE_POPUP); }));
    device.Settle();
    EXPECT_FALSE(device.IsShown(Define::UIName::LOADING_POPUP));
    auto* notice = device.Shown<NoticePopup>(Define::UIName::NOTICE_POPUP);
    EXPECT_EQ(notice->txtNotice->text(), device.Localized("STRING_LOGIN_FAILED_NOTICE"));
    EXPECT_FALSE(device.Services()->HaveLoggedIn()) << "the account is as it was";
    // Closed here so that the check for a notice in the next part cannot be met by this one.
    notice->CloseSelf();
    device.Settle();

    // The backend's login failed after the provider's: the account shows as signed in with Google.
    device.Services()->SetData(nlohmann::json{{"loginType", 2}}.dump());
    // The sequence is not running in this part, so the loading popup it would have opened is
    // opened by hand; otherwise the check that the callback closes it would prove nothing.
    device.game.ui->Open(Define::UIName::LOADING_POPUP);
    account->OnLoginPlayFabCallback(false);
    device.Settle();
    EXPECT_FALSE(device.IsShown(Define::UIName::LOADING_POPUP));
    EXPECT_TRUE(device.IsShown(Define::UIName::NOTICE_POPUP));
    EXPECT_EQ(account->_googleSignInText->text(), device.Localized("STRING_SIGN_OUT_GOOGLE"));

    // A failed download is a failed sign-in too: no choice with nothing downloaded.
    device.game.ui->Open(Define::UIName::LOADING_POPUP);
    // Called directly, as above. The choice popup must stay away, since there would be no cloud
    // data to offer.
    account->OnGetPlayFabDataCallback(false);
    device.Settle();
    EXPECT_FALSE(device.IsShown(Define::UIName::LOADING_POPUP));
    EXPECT_FALSE(device.IsShown(Define::UIName::CHOOSE_ACCOUNT_POPUP));
}

TEST_F(AccountFlowTest, AFirstSignInOffersOnlyTheDeviceAndTheWordInAnyCaseUploadsIt) {
    Device device(folderA.path(), server->Address(), 3);
    // Gives the device some progress of its own, so the coin amount on its card is more than a
    // default.
    device.game.user->AddCoin(120, "test");
    AccountPopup* account = device.OpenAccount();
    ChooseAccountPopup* choice = device.SignInToChoice(account, "alice");
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(device.Services()->HaveLoggedIn());
    // With no cloud data, both the server's card and its button are hidden, leaving the device's
    // progress as the only choice.
    EXPECT_FALSE(choice->_serverAccountInfoView->gameObject()->activeSelf()) << "the cloud holds nothing yet";
    EXPECT_FALSE(choice->_serverAccountButton->gameObject()->activeSelf());
    EXPECT_EQ(choice->_localAccountInfoView->_coinAmountText->text(),
              std::to_string(device.game.user->Coin()));
    screentest::UiRig::Screenshot("choose-account-popup-first");

    device.Tap(choice->_localAccountButton.get());
    device.Settle();
    auto* confirm = device.Shown<ChooseAccountConfirmPopup>(Define::UIName::CHOOSE_ACCOUNT_CONFIRM_POPUP);
    ASSERT_NE(confirm, nullptr);
    struct Word {
        const char* typed;
        bool confirms;
    };
    // The whole text must match with only the case ignored: a missing last letter, a trailing
    // space or an extra letter keeps the button off. The accepted words come last, so the field
    // still holds a valid word when the button is tapped after the loop.
    for (const Word w :
         {Word{"", false}, Word{"CONFIR", false}, Word{"CONFIRM ", false}, Word{"CONFIRMS", false},
          Word{"CONFIRM", true}, Word{"confirm", true}, Word{"CoNfIrM", true}}) {
        device.Type(confirm->_inputField.get(), w.typed);
        EXPECT_EQ(confirm->_confirmButton->interactable(), w.confirms) << w.typed;
    }
    screentest::UiRig::Screenshot("choose-account-confirm-popup");
    device.Tap(confirm->_confirmButton.get());
    ASSERT_TRUE(device.PumpUntil([&] { return !device.IsShown(Define::UIName::CHOOSE_ACCOUNT_POPUP); }));
    device.Settle();
    // The record of a fresh account starts at 0, so a positive time can come only from this
    // upload. The same time then switches the save button off for the day.
    EXPECT_GT(device.Services()->Record().lastSaveTime, 0) << "the device's progress was uploaded";
    EXPECT_FALSE(account->_saveAccountButton->interactable()) << "saved just now";
    EXPECT_TRUE(account->_deleteAccountButton->interactable());
}

TEST_F(AccountFlowTest, ACloudEntryThatCannotBeReadHidesTheServerCard) {
    using Velmora::Libs::GetUserDataResult;
    // Builds a download result by hand. Passing no `ads` leaves the entry out entirely, while an
    // empty string makes an entry with an empty value; the table below tests the two separately.
    auto cloud = [](std::string profile, std::optional<std::string> ads) {
        GetUserDataResult data;
        data.Data["UserData"].Value = std::move(profile);
        if (ads) data.Data["GameAds"].Value = *ads;
        return data;
    };
    // Forty opening and forty closing brackets: well-formed JSON, but nested forty levels deep.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    struct Case {
        const char* name;
        GetUserDataResult data;
        bool shown;
    };
    // Both entries must be present and readable for a card to be shown. The first case is the only
    // good one; the next two spoil the ads entry and the last three the profile.
    const Case cases[] = {
        {"both records",
         cloud(R"({"stage":9,"coin":900,"boosterTypeAmountDic":{"0":4}})", R"({"isRemoveAds":true})"), true},
        {"no ads entry", cloud(R"({"stage":9})", std::nullopt), false},
        {"an empty ads entry", cloud(R"({"stage":9})", ""), false},
        {"a profile that is not JSON", cloud("{stage:", R"({"isRemoveAds":false})"), false},
        {"a profile that is a list", cloud("[1,2]", R"({"isRemoveAds":false})"), false},
        {"a profile nested too deep", cloud(deep, R"({"isRemoveAds":false})"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model is built from the data alone, so this part runs before any game is composed.
        auto model = AccountInfoView::ServerModel(c.data);
        EXPECT_EQ(model.has_value(), c.shown);
        if (model) {
            // Traced from the first case: stage 9 becomes level 9, coin 900 stays 900, and the
            // booster stored under "0" with amount 4 is the freeze amount. The refresh booster has
            // no entry, so it reads 0 instead of making the record unreadable.
            EXPECT_EQ(model->level, 9);
            EXPECT_EQ(model->coin, 900);
            EXPECT_EQ(model->freezeAmount, 4);
            EXPECT_EQ(model->refreshAmount, 0) << "a booster the cloud does not hold counts 0";
            EXPECT_TRUE(model->isRemoveAds);
            EXPECT_FALSE(model->isLocalAccount);
        }
    }

    // In the popup: the cloud's card and button hidden, nothing applied.
    Device device(folderA.path(), server->Address(), 3);
    // Kept to compare at the end: opening and closing the choice must leave the progress alone.
    const int stage = device.game.user->Stage();
    // Puts an unreadable profile where a download would have put its result, so the popup can be
    // tested without signing in.
    device.Services()->SetServerSaveData(cloud("{stage:", R"({"isRemoveAds":false})"));
    auto* choice = device.game.ui->Open<ChooseAccountPopup>(Define::UIName::CHOOSE_ACCOUNT_POPUP);
    int confirmed = 0;
    // The callback given to Init counts how often the popup reports that it is finished.
    choice->Init([&] { ++confirmed; });
    device.Settle();
    EXPECT_FALSE(choice->_serverAccountInfoView->gameObject()->activeSelf());
    EXPECT_FALSE(choice->_serverAccountButton->gameObject()->activeSelf());
    // The button is hidden and cannot be tapped, so its handler is called directly: the handler
    // itself must refuse too, and no confirmation may open.
    choice->OnServerAccountButtonClicked();
    device.Settle();
    EXPECT_FALSE(device.IsShown(Define::UIName::CHOOSE_ACCOUNT_CONFIRM_POPUP));
    device.Tap(choice->_closeButton.get());
    device.Settle();
    EXPECT_EQ(confirmed, 1) << "closing refreshes the account popup";
    EXPECT_EQ(device.game.user->Stage(), stage);
}

// Device A plays to stage 5 and saves; device B signs in as the same account, takes the cloud's
// progress and shows stage 5 at home; then B deletes it, keeping its purchase.
TEST_F(AccountFlowTest, TwoDataFoldersShareTheProgressThroughTheCloud) {
    {
        // This scope ends before device B is made, so only one game exists at a time. A and B use
        // different folders, so whatever B shows of A's progress has come through the server.
        Device a(folderA.path(), server->Address(), 3);
        AccountPopup* account = a.OpenAccount();
        ChooseAccountPopup* choice = a.SignInToChoice(account, "alice");
        ASSERT_NE(choice, nullptr);
        // Choosing the device's own progress makes the first upload, which also starts the daily
        // limit for the save button.
        a.Choose(choice, false);
        ASSERT_GT(a.Services()->Record().lastSaveTime, 0);

        // A day later, at stage 5 with 900 coins, the save button uploads again.
        a.game.user->SetStage(5);
        // Adds the difference, so the total is exactly 900 whatever the balance was; from 120
        // coins it would add 780.
        a.game.user->AddCoin(900 - a.game.user->Coin(), "test");
        // 86401 s is one second more than a day, so the daily limit has passed. The account popup
        // is then reopened, because its buttons show the state found on opening.
        clock->SetUtcNow(clock->UtcNow().AddSeconds(86401));
        account->CloseSelf();
        a.Settle();
        account = a.OpenAccount();
        ASSERT_TRUE(account->_saveAccountButton->interactable());
        a.Tap(account->_saveAccountButton.get());
        a.Settle();
        auto* save = a.Shown<SaveAccountConfirmPopup>(Define::UIName::SAVE_ACCOUNT_CONFIRM_POPUP);
        ASSERT_NE(save, nullptr);
        screentest::UiRig::Screenshot("save-account-confirm-popup");
        // The first upload already set a save time, so the test needs a later one, not merely a
        // positive one.
        const int64_t before = a.Services()->Record().lastSaveTime;
        a.Tap(save->_saveButton.get());
        ASSERT_TRUE(a.PumpUntil([&] { return !a.IsShown(Define::UIName::SAVE_ACCOUNT_CONFIRM_POPUP); }));
        EXPECT_GT(a.Services()->Record().lastSaveTime, before);
        EXPECT_FALSE(a.game.ui->CanInteract()) << "the input block ends with the upload";
        EXPECT_TRUE(account->_saveAccountButton->interactable())
            << "the account popup is not refreshed by the save screen";
    }
    {
        Device b(folderB.path(), server->Address(), 4);
        // Brings B to 120 coins so that the two cards differ, 900 against 120, and a mix-up
        // between cloud and device would show.
        b.game.user->AddCoin(120 - b.game.user->Coin(), "test");
        // Set on B only; device A never sets it in this test. It must survive both taking the
        // cloud's progress and deleting the account.
        GameAds::I()->SetIsRemovedAds(true);
        AccountPopup* account = b.OpenAccount();
        ChooseAccountPopup* choice = b.SignInToChoice(account, "alice");
        ASSERT_NE(choice, nullptr);
        ASSERT_TRUE(choice->_serverAccountInfoView->gameObject()->activeSelf());
        EXPECT_EQ(choice->_serverAccountInfoView->_levelText->text(),
                  GameLocalization::I()->GetString("STRING_LEVEL_XX", {5}));
        EXPECT_EQ(choice->_serverAccountInfoView->_coinAmountText->text(), "900");
        EXPECT_EQ(choice->_localAccountInfoView->_coinAmountText->text(), "120");
        EXPECT_EQ(choice->_serverAccountInfoView->_accountDetailText->text(), b.Localized("STRING_SERVER"));
        screentest::UiRig::Screenshot("choose-account-popup");
        int homeRedraws = 0;
        // The handler captures a local counter, so it is removed straight after the choice. It
        // counts only changes to the Home tab, and there must be exactly one.
        const auto token = HomeMenuEvents::OnTabTypeChanged.Add([&](HomeTabType tab) {
            if (tab == HomeTabType::Home) ++homeRedraws;
        });
        // Takes the cloud's card, with the word in lower case to go through the case-blind match
        // again.
        b.Choose(choice, true, "confirm");
        HomeMenuEvents::OnTabTypeChanged.Remove(token);
        EXPECT_EQ(homeRedraws, 1) << "the home tab draws the applied progress";
        EXPECT_EQ(b.game.user->Stage(), 5);
        EXPECT_EQ(b.game.user->Coin(), 900);
        EXPECT_TRUE(GameAds::I()->IsRemovedAds()) << "a purchase stays";
        // Back on the home screen, it shows the cloud's stage.
        account->CloseSelf();
        b.Settle();
        b.game.manager->BackToHomeMenu(nullptr);
        b.Settle();
        auto* home = b.Shown<HomeMenu>(Define::UIName::HOME_MENU);
        ASSERT_NE(home, nullptr);
        HomeTab* tab = home->gameObject()->GetComponentInChildren<HomeTab>(true);
        ASSERT_NE(tab, nullptr);
        const std::string level = tab->levelButtonText->text();
        EXPECT_EQ(level, GameLocalization::I()->GetString("STRING_LEVEL_XX", {5}));
        // The check above compares two texts from the same lookup and would pass even if both
        // lacked the number; this one makes sure that the 5 is really on the button.
        EXPECT_NE(level.find('5'), std::string::npos) << level;
        screentest::UiRig::Screenshot("home-after-cloud-choice");
        account = b.OpenAccount();
        // The applied copy is in the save file by the next frame.
        b.Settle();
        EXPECT_FALSE(b.game.user->DataChanged());

        // Delete: two screens and the word; the progress resets and the account signs out.
        b.Tap(account->_deleteAccountButton.get());
        b.Settle();
        auto* ask = b.Shown<DeleteAccountPopup>(Define::UIName::DELETE_ACCOUNT_POPUP);
        ASSERT_NE(ask, nullptr);
        screentest::UiRig::Screenshot("delete-account-popup");
        b.Tap(ask->_deleteButton.get());
        b.Settle();
        auto* confirm = b.Shown<DeleteAccountConfirmPopup>(Define::UIName::DELETE_ACCOUNT_CONFIRM_POPUP);
        ASSERT_NE(confirm, nullptr);
        // The field starts empty, so the button must be off until the word is typed; here too its
        // case does not matter.
        EXPECT_FALSE(confirm->_deleteButton->interactable());
        b.Type(confirm->_inputField.get(), "Confirm");
        EXPECT_TRUE(confirm->_deleteButton->interactable());
        screentest::UiRig::Screenshot("delete-account-confirm-popup");
        b.Tap(confirm->_deleteButton.get());
        // The confirmation closes when the delete has been answered, so the loading popup, the
        // sign-in and the progress are checked only after that.
        ASSERT_TRUE(b.PumpUntil([&] { return !b.IsShown(Define::UIName::DELETE_ACCOUNT_CONFIRM_POPUP); }));
        b.Settle();
        EXPECT_FALSE(b.IsShown(Define::UIName::LOADING_POPUP));
        EXPECT_FALSE(b.IsShown(Define::UIName::NO_INTERNET_POPUP));
        EXPECT_FALSE(b.Services()->HaveLoggedIn());
        // Stage 1 is the state of a new player; B was at stage 5 before the delete, so this shows
        // that the progress was reset.
        EXPECT_EQ(b.game.user->Stage(), 1);
        EXPECT_TRUE(GameAds::I()->IsRemovedAds()) << "a purchase survives the reset";
        EXPECT_EQ(account->_googleSignInText->text(), b.Localized("STRING_SIGN_IN_GOOGLE"))
            << "the account popup shows the signed-out state";
        EXPECT_FALSE(account->_deleteAccountButton->interactable());
    }
}

TEST_F(AccountFlowTest, AfterARestartTheSaveSignsInWithTheStoredCredential) {
    {
        // The first run of the game, in a scope of its own; the second Device uses the same folder
        // and so plays the part of the restarted game.
        Device first(folderA.path(), server->Address(), 3);
        ChooseAccountPopup* choice = first.SignInToChoice(first.OpenAccount(), "carol");
        ASSERT_NE(choice, nullptr);
        // Closing the choice uploads nothing, so the save time stays 0 and the save button is
        // available after the restart.
        first.Tap(choice->_closeButton.get());
        first.Settle();
        ASSERT_TRUE(first.Services()->HaveLoggedIn());
        first.game.save->Save();  // as the game quits
    }
    Device again(folderA.path(), server->Address(), 3);
    ASSERT_TRUE(again.Services()->HaveLoggedIn()) << "the sign-in is saved";
    // Two different states: the sign-in is part of the saved record, while the session with the
    // backend lasts only as long as the run and has to be made again.
    EXPECT_FALSE(again.Services()->IsLoggedInPlayfab()) << "no backend session after a restart";
    AccountPopup* account = again.OpenAccount();
    ASSERT_TRUE(account->_saveAccountButton->interactable());
    again.Tap(account->_saveAccountButton.get());
    again.Settle();
    auto* save = again.Shown<SaveAccountConfirmPopup>(Define::UIName::SAVE_ACCOUNT_CONFIRM_POPUP);
    ASSERT_NE(save, nullptr);
    again.Tap(save->_saveButton.get());
    // No account name is answered in this run. If the save asked for one instead of using what was
    // stored, the popup would stay open and this wait would fail.
    ASSERT_TRUE(again.PumpUntil([&] { return !again.IsShown(Define::UIName::SAVE_ACCOUNT_CONFIRM_POPUP); }));
    EXPECT_FALSE(again.IsShown(Define::UIName::NO_INTERNET_POPUP));
    // The save made the missing session on its way, and the save time moved from 0, so the upload
    // went through as well.
    EXPECT_TRUE(again.Services()->IsLoggedInPlayfab());
    EXPECT_GT(again.Services()->Record().lastSaveTime, 0);
}

TEST_F(AccountFlowTest, SaveAndDeleteWithTheBackendGoneShowTheNoInternetPopup) {
    Device device(folderA.path(), server->Address(), 3);
    AccountPopup* account = device.OpenAccount();
    ChooseAccountPopup* choice = device.SignInToChoice(account, "bob");
    ASSERT_NE(choice, nullptr);
    device.Tap(choice->_closeButton.get());
    device.Settle();
    EXPECT_TRUE(device.Services()->HaveLoggedIn()) << "closing the choice keeps the account signed in";
    EXPECT_EQ(device.Services()->Record().lastSaveTime, 0) << "and uploads nothing";
    // Stopped only after the sign-in, so the account is signed in while later requests find no
    // server. The device's own reachability still says connected, so the failure has to come from
    // the requests.
    server->Stop();

    device.Tap(account->_saveAccountButton.get());
    device.Settle();
    auto* save = device.Shown<SaveAccountConfirmPopup>(Define::UIName::SAVE_ACCOUNT_CONFIRM_POPUP);
    ASSERT_NE(save, nullptr);
    device.Tap(save->_saveButton.get());
    // Allows 2400 frames, 40 s of game time instead of the usual 15, because a failed request can
    // take longer to be reported than an answer.
    ASSERT_TRUE(device.PumpUntil([&] { return device.IsShown(Define::UIName::NO_INTERNET_POPUP); }, 2400));
    EXPECT_TRUE(device.IsShown(Define::UIName::SAVE_ACCOUNT_CONFIRM_POPUP)) << "it stays to be tried again";
    EXPECT_FALSE(device.game.ui->CanInteract()) << "no input block left";
    // Clears the offline notice and the save confirmation, which would otherwise cover the account
    // popup needed for the delete.
    device.game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
    device.Settle();

    // Read before 5 coins are added, so the expected balance at the end contains a change made
    // just before the delete; a reset would lose it.
    const int coins = device.game.user->Coin();
    device.game.user->AddCoin(5, "test");
    account = device.OpenAccount();
    device.Tap(account->_deleteAccountButton.get());
    device.Settle();
    device.Tap(device.Shown<DeleteAccountPopup>(Define::UIName::DELETE_ACCOUNT_POPUP)->_deleteButton.get());
    device.Settle();
    auto* confirm = device.Shown<DeleteAccountConfirmPopup>(Define::UIName::DELETE_ACCOUNT_CONFIRM_POPUP);
    ASSERT_NE(confirm, nullptr);
    device.Type(confirm->_inputField.get(), "CONFIRM");
    device.Tap(confirm->_deleteButton.get());
    ASSERT_TRUE(device.PumpUntil([&] { return device.IsShown(Define::UIName::NO_INTERNET_POPUP); }, 2400));
    device.Settle();
    EXPECT_FALSE(device.IsShown(Define::UIName::LOADING_POPUP));
    // Unlike the save confirmation, which stays open to be tried again, the delete confirmation
    // closes on failure, and the account and the progress remain as they were.
    EXPECT_FALSE(device.IsShown(Define::UIName::DELETE_ACCOUNT_CONFIRM_POPUP));
    EXPECT_EQ(device.game.user->Coin(), coins + 5) << "nothing was reset";
    EXPECT_TRUE(device.Services()->HaveLoggedIn());
}

}  // namespace
