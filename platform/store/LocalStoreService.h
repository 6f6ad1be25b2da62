#pragma once
// The local store standing in for the outside app store: no network, its own
// state file, scripted. Each purchase is confirmed by the player on a drawn
// sheet (product, price, Buy, Cancel) or answered by the script. A paid order
// is signed with the store's private Ed25519 key (made by the build or the
// test, never committed) and delivered again after every start until the game
// finishes it. Answers come later on the unscaled clock, on the main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/run/Scheduler.h"
#include "engine/ui/EventInterfaces.h"
#include "platform/LocalService.h"
#include "platform/store/StoreService.h"

namespace engine {
class GameObject;
}

namespace platform {

struct LocalStoreScript {
    bool offline = false;      // the product list never comes
    double listSeconds = 1.0;  // from Start to the product list
    std::vector<StoreProduct> products;
    // How each purchase is answered, in order, the last repeating: "sheet" (the
    // player taps Buy or Cancel), "buy", "cancel", "fail", "pending"; empty: "sheet".
    std::vector<std::string> answers;
    double answerSeconds = 0.3;
    // A pending purchase is paid this long after it was asked; negative: at the next start.
    double pendingSeconds = -1;
    std::string signingKeyPem;   // the key itself (tests)
    std::string signingKeyFile;  // else a PEM file; empty: $BUBBLE_STORE_SIGNING_KEY, else the build's key
    std::string stateFile;       // empty: <persistent data>/local_store_state.json

    // JSON text: {"offline": false, "listSeconds": 1, "products": [{"id", "title", "price",
    // "priceValue", "currency", "consumable"}], "answers": ["sheet"], "answerSeconds": 0.3,
    // "pendingSeconds": -1, "signingKeyFile": "", "stateFile": ""}. Unknown words or
    // types: false with the reason.
    static bool FromText(const std::string& text, LocalStoreScript& out, std::string& error);
    // Missing file: offline, quietly; bad: logged, offline.
    static LocalStoreScript FromFile(const std::string& path);
    // $BUBBLE_STORE_SCRIPT, else <persistent data>/local_store_script.json.
    static std::string SettingsFilePath();
};

class LocalStoreService : public IStoreService, public LocalService {
public:
    explicit LocalStoreService(LocalStoreScript script = {});
    ~LocalStoreService() override;

    void Start(ProductsHandler onProducts, PurchaseHandler onPurchase) override;
    bool Started() const override { return m_started; }
    void Purchase(const std::string& productId) override;
    void FinishPurchase(const std::string& orderId) override;
    std::vector<StoreReceipt> OwnedNonConsumables() const override;

    // The sheet's buttons (also tests).
    void TapBuy();
    void TapCancel();
    bool sheetShown() const { return m_asking.active && m_asking.onSheet; }
    // Test hooks: delivers any receipt, as a misbehaving store or a replay would;
    // answers the game never hears, and finishes that never arrive, as when the
    // game is killed before it handles them.
    void Deliver(const StorePurchase& purchase);
    void SetAnswersLost(bool lost) { m_answersLost = lost; }
    void SetFinishesLost(bool lost) { m_finishesLost = lost; }
    // Orders as "<order> <product> unfinished|pending|finished", oldest first.
    std::vector<std::string> OrderLines() const;
    const LocalStoreScript& script() const { return m_script; }

private:
    struct Order {
        std::string orderId;
        std::string productId;
        int64_t time = 0;
        std::string state;  // "unfinished", "pending", "finished"
        bool consumable = true;
        std::string signature;
    };
    struct Asking {
        bool active = false;
        bool onSheet = false;
        std::string productId;
    };

    const StoreProduct* Product(const std::string& id) const;
    void Answer(const std::string& how);
    Order& NewOrder(const std::string& productId, const std::string& state);
    StorePurchase SuccessOf(const Order& order) const;
    void Sign(Order& order) const;
    void LoadState();
    void SaveState() const;
    void ShowSheet(const StoreProduct& product);
    void CloseSheet();
    void Send(StorePurchase purchase);

    LocalStoreScript m_script;
    std::string m_keyPem;
    std::string m_statePath;
    bool m_started = false;
    ProductsHandler m_onProducts;
    PurchaseHandler m_onPurchase;
    std::vector<Order> m_orders;
    int64_t m_nextOrder = 1;
    size_t m_answerIndex = 0;
    bool m_answersLost = false;
    bool m_finishesLost = false;
    Asking m_asking;
    engine::Ref<engine::GameObject> m_sheet;
    std::vector<engine::TimerHandle> m_timers;
};

// A button of the drawn purchase sheet.
class LocalStoreSheetButton : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(LocalStoreSheetButton)
public:
    void Bind(LocalStoreService* store, bool buy) {
        m_store = store;
        m_buy = buy;
    }
    void Detach() { m_store = nullptr; }
    void OnPointerClick(engine::PointerEventData&) override;

private:
    LocalStoreService* m_store = nullptr;
    bool m_buy = false;
};

}  // namespace platform
