#include "platform/store/LocalStoreService.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/PackageCrypto.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#ifndef BUBBLE_STORE_SIGNING_KEY
#define BUBBLE_STORE_SIGNING_KEY ""
#endif

namespace platform {

namespace {

constexpr int kSheetOrder = 32100;  // above every panel and a showing ad

engine::TimerHandle Later(double seconds, std::function<void()> fn) {
    engine::Scheduler::Options opt;
    opt.unscaled = true;
    return engine::Engine::Get().scheduler().Delay(nullptr, static_cast<float>(seconds < 0 ? 0 : seconds),
                                                   std::move(fn), opt);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool IsAnswer(const std::string& s) {
    return s == "sheet" || s == "buy" || s == "cancel" || s == "fail" || s == "pending";
}

bool ReadProduct(const nlohmann::json& j, StoreProduct& p, std::string& error) {
    if (!j.is_object() || !j.contains("id") || !j.at("id").is_string() || j.at("id").get<std::string>().empty()) {
        error = "a product without an id";
        return false;
    }
    p.id = j.at("id").get<std::string>();
    auto text = [&](const char* key, std::string& out) {
        if (!j.contains(key)) return true;
        if (!j.at(key).is_string()) return false;
        out = j.at(key).get<std::string>();
        return true;
    };
    bool ok = text("title", p.title) && text("price", p.price) && text("currency", p.currency);
    if (ok && j.contains("priceValue")) {
        ok = j.at("priceValue").is_number();
        if (ok) p.priceValue = j.at("priceValue").get<double>();
    }
    if (ok && j.contains("consumable")) {
        ok = j.at("consumable").is_boolean();
        if (ok) p.consumable = j.at("consumable").get<bool>();
    }
    if (!ok) error = "product " + p.id + ": a member of the wrong type";
    return ok;
}

}  // namespace

// --- script -------------------------------------------------------------------------------

bool LocalStoreScript::FromText(const std::string& text, LocalStoreScript& out, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    LocalStoreScript s;
    try {
        if (j.contains("offline")) s.offline = j.at("offline").get<bool>();
        if (j.contains("listSeconds")) s.listSeconds = j.at("listSeconds").get<double>();
        if (j.contains("answerSeconds")) s.answerSeconds = j.at("answerSeconds").get<double>();
        if (j.contains("pendingSeconds")) s.pendingSeconds = j.at("pendingSeconds").get<double>();
        if (j.contains("signingKeyFile")) s.signingKeyFile = j.at("signingKeyFile").get<std::string>();
        if (j.contains("stateFile")) s.stateFile = j.at("stateFile").get<std::string>();
        if (j.contains("answers")) {
            for (const auto& a : j.at("answers")) {
                const std::string w = a.get<std::string>();
                if (!IsAnswer(w)) {
                    error = "answers: unknown step \"" + w + "\"";
                    return false;
                }
                s.answers.push_back(w);
            }
        }
        if (j.contains("products")) {
            if (!j.at("products").is_array()) {
                error = "products is not a list";
                return false;
            }
            for (const auto& pj : j.at("products")) {
                StoreProduct p;
                if (!ReadProduct(pj, p, error)) return false;
                s.products.push_back(std::move(p));
            }
        }
    } catch (const nlohmann::json::exception& e) {
        error = std::string("a member of the wrong type: ") + e.what();
        return false;
    }
    out = std::move(s);
    return true;
}

LocalStoreScript LocalStoreScript::FromFile(const std::string& path) {
    LocalStoreScript s;
    auto text = ReadFile(path);
    if (!text) {
        s.offline = true;  // no store set up on this machine: it never answers with products
        return s;
    }
    std::string error;
    if (!FromText(*text, s, error)) {
        engine::Log::Error("LocalStore: the settings file " + path + " is unreadable (" + error +
                           "); the store starts offline");
        s = {};
        s.offline = true;
    }
    return s;
}

std::string LocalStoreScript::SettingsFilePath() {
    if (const char* env = std::getenv("BUBBLE_STORE_SCRIPT"); env && *env) return env;
    return engine::Application::persistentDataPath() + "/local_store_script.json";
}

// --- service ------------------------------------------------------------------------------

LocalStoreService::LocalStoreService(LocalStoreScript script)
    : LocalService("LocalStore"), m_script(std::move(script)) {
    m_keyPem = m_script.signingKeyPem;
    if (m_keyPem.empty()) {
        std::string file = m_script.signingKeyFile;
        if (file.empty())
            if (const char* env = std::getenv("BUBBLE_STORE_SIGNING_KEY"); env && *env) file = env;
        if (file.empty()) file = BUBBLE_STORE_SIGNING_KEY;
        if (!file.empty()) m_keyPem = ReadFile(file).value_or("");
        if (m_keyPem.empty())
            engine::Log::Error("LocalStore: no signing key (" + (file.empty() ? std::string("none set") : file) +
                               "); paid orders carry no signature");
    }
    m_statePath = m_script.stateFile.empty() ? engine::Application::persistentDataPath() + "/local_store_state.json"
                                             : m_script.stateFile;
}

LocalStoreService::~LocalStoreService() {
    for (auto& t : m_timers)
        if (t) engine::Engine::Get().scheduler().Cancel(t);
    if (auto* sheet = m_sheet.get()) {
        for (auto* b : sheet->GetComponentsInChildren<LocalStoreSheetButton>()) b->Detach();
        engine::Destroy(sheet);
    }
}

const StoreProduct* LocalStoreService::Product(const std::string& id) const {
    for (const StoreProduct& p : m_script.products)
        if (p.id == id) return &p;
    return nullptr;
}

void LocalStoreService::Start(ProductsHandler onProducts, PurchaseHandler onPurchase) {
    if (m_started) return;
    m_started = true;
    m_onProducts = std::move(onProducts);
    m_onPurchase = std::move(onPurchase);
    Record({"Start", "", {}, {}});
    LoadState();
    // Pending orders due at a start are paid now; every unfinished order comes again.
    bool changed = false;
    for (Order& o : m_orders)
        if (o.state == "pending") {
            o.state = "unfinished";
            Sign(o);
            changed = true;
        }
    if (changed) SaveState();
    m_timers.push_back(Later(0, [this] {
        for (const Order& o : m_orders)
            if (o.state == "unfinished") Send(SuccessOf(o));
    }));
    if (!m_script.offline)
        m_timers.push_back(Later(m_script.listSeconds, [this] {
            Record({"ListProducts", "", {}, static_cast<double>(m_script.products.size())});
            if (m_onProducts) m_onProducts(m_script.products);
        }));
}

void LocalStoreService::Purchase(const std::string& productId) {
    Record({"Purchase", productId, {}, {}});
    if (!Accept("Purchase")) return;
    const StoreProduct* product = Product(productId);
    if (!m_started || m_script.offline || !product || m_asking.active) {
        const std::string why = !product ? "unknown product" : m_asking.active ? "another purchase is open" : "offline";
        m_timers.push_back(Later(0, [this, productId, why] {
            Send({StorePurchaseState::Failed, productId, {}, why});
        }));
        return;
    }
    m_asking = {true, false, productId};
    static const std::string sheet = "sheet";
    const std::vector<std::string>& a = m_script.answers;
    const std::string& how = a.empty() ? sheet : a[m_answerIndex < a.size() ? m_answerIndex : a.size() - 1];
    ++m_answerIndex;
    if (how == "sheet") {
        m_asking.onSheet = true;
        ShowSheet(*product);
        return;
    }
    m_timers.push_back(Later(m_script.answerSeconds, [this, how] { Answer(how); }));
}

void LocalStoreService::TapBuy() {
    if (sheetShown()) Answer("buy");
}
void LocalStoreService::TapCancel() {
    if (sheetShown()) Answer("cancel");
}

void LocalStoreService::Answer(const std::string& how) {
    if (!m_asking.active) return;
    const std::string productId = m_asking.productId;
    m_asking = {};
    CloseSheet();
    if (how == "cancel") return Send({StorePurchaseState::Cancelled, productId, {}, "cancelled by the player"});
    if (how == "fail") return Send({StorePurchaseState::Failed, productId, {}, "payment declined"});
    if (how == "pending") {
        Order& o = NewOrder(productId, "pending");
        const std::string id = o.orderId;
        SaveState();
        Send({StorePurchaseState::Pending, productId, {}, "payment pending"});
        if (m_script.pendingSeconds >= 0)
            m_timers.push_back(Later(m_script.pendingSeconds, [this, id] {
                for (Order& p : m_orders)
                    if (p.orderId == id && p.state == "pending") {
                        p.state = "unfinished";
                        Sign(p);
                        SaveState();
                        Send(SuccessOf(p));
                    }
            }));
        return;
    }
    Order& o = NewOrder(productId, "unfinished");
    Sign(o);
    const StorePurchase paid = SuccessOf(o);
    SaveState();
    Send(paid);
}

LocalStoreService::Order& LocalStoreService::NewOrder(const std::string& productId, const std::string& state) {
    Order o;
    o.orderId = engine::Format("LS-{0}", m_nextOrder++);
    o.productId = productId;
    o.time = engine::Clock::UtcNowSeconds();
    o.state = state;
    const StoreProduct* p = Product(productId);
    o.consumable = !p || p->consumable;
    m_orders.push_back(std::move(o));
    return m_orders.back();
}

void LocalStoreService::Sign(Order& o) const {
    StoreReceipt r{o.orderId, o.productId, o.time, {}};
    auto sig = m_keyPem.empty() ? std::nullopt : engine::PackageCrypto::Sign(m_keyPem, r.Payload());
    o.signature = sig ? engine::PackageCrypto::Base64Encode(*sig) : "";
}

StorePurchase LocalStoreService::SuccessOf(const Order& o) const {
    return {StorePurchaseState::Success, o.productId, {o.orderId, o.productId, o.time, o.signature}, "paid"};
}

void LocalStoreService::FinishPurchase(const std::string& orderId) {
    Record({"FinishPurchase", orderId, {}, {}});
    if (m_finishesLost) return;
    for (Order& o : m_orders)
        if (o.orderId == orderId && o.state == "unfinished") {
            o.state = "finished";
            SaveState();
        }
}

std::vector<StoreReceipt> LocalStoreService::OwnedNonConsumables() const {
    std::vector<StoreReceipt> out;
    for (const Order& o : m_orders)
        if (!o.consumable && o.state != "pending") out.push_back({o.orderId, o.productId, o.time, o.signature});
    return out;
}

void LocalStoreService::Deliver(const StorePurchase& purchase) { Send(purchase); }

void LocalStoreService::Send(StorePurchase purchase) {
    Record({"Answer",
            purchase.productId,
            {{"state", StorePurchaseStateName(purchase.state)}, {"order", purchase.receipt.orderId}},
            {}});
    if (m_onPurchase && !m_answersLost) m_onPurchase(purchase);
}

std::vector<std::string> LocalStoreService::OrderLines() const {
    std::vector<std::string> out;
    for (const Order& o : m_orders) out.push_back(o.orderId + " " + o.productId + " " + o.state);
    return out;
}

void LocalStoreService::LoadState() {
    m_orders.clear();
    auto text = ReadFile(m_statePath);
    if (!text) return;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    try {
        if (j.is_discarded() || !j.is_object()) throw std::runtime_error("not a JSON object");
        m_nextOrder = j.value("next", int64_t{1});
        for (const auto& oj : j.at("orders")) {
            Order o;
            o.orderId = oj.at("orderId").get<std::string>();
            o.productId = oj.at("productId").get<std::string>();
            o.time = oj.at("time").get<int64_t>();
            o.state = oj.at("state").get<std::string>();
            o.consumable = oj.value("consumable", true);
            o.signature = oj.value("signature", std::string());
            m_orders.push_back(std::move(o));
        }
    } catch (const std::exception& e) {
        engine::Log::Error("LocalStore: the state file " + m_statePath + " is unreadable (" + e.what() +
                           "); it starts empty");
        m_orders.clear();
    }
}

void LocalStoreService::SaveState() const {
    nlohmann::json j;
    j["next"] = m_nextOrder;
    j["orders"] = nlohmann::json::array();
    for (const Order& o : m_orders)
        j["orders"].push_back({{"orderId", o.orderId},
                               {"productId", o.productId},
                               {"time", o.time},
                               {"state", o.state},
                               {"consumable", o.consumable},
                               {"signature", o.signature}});
    // Written aside, then moved over: a kill leaves the old file or the new one.
    const std::string tmp = m_statePath + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << j.dump(1);
        if (!out) {
            engine::Log::Error("LocalStore: cannot write " + tmp);
            return;
        }
    }
    if (std::rename(tmp.c_str(), m_statePath.c_str()) != 0)
        engine::Log::Error("LocalStore: cannot replace " + m_statePath);
}

// --- the sheet ----------------------------------------------------------------------------

namespace {
engine::GameObject* Box(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                        engine::Color color) {
    auto* go = engine::GameObject::CreateUI(name);
    go->transform()->SetParent(parent, false);
    auto* rt = go->rectTransform();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    go->AddComponent<engine::Image>()->SetColor(color);
    return go;
}
void Label(engine::GameObject* on, const std::string& text, int size) {
    auto* go = engine::GameObject::CreateUI("Text");
    go->transform()->SetParent(on->transform(), false);
    go->rectTransform()->StretchToParent();
    auto* t = go->AddComponent<engine::Text>();
    t->SetFontSize(size);
    t->SetColor(engine::Color::white());
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    t->SetText(text);
}
}  // namespace

void LocalStoreService::ShowSheet(const StoreProduct& product) {
    CloseSheet();
    auto* go = engine::GameObject::CreateUI("LocalStoreSheet");
    engine::DontDestroyOnLoad(go);
    m_sheet = go;
    go->AddComponent<engine::Canvas>()->SetSortingOrder(kSheetOrder);
    go->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    auto* card = Box("Card", go->transform(), {0, -360}, {640, 420}, {0.95f, 0.95f, 0.97f, 1});
    auto* head = Box("Product", card->transform(), {0, 110}, {600, 150}, {0.2f, 0.3f, 0.5f, 1});
    Label(head, (product.title.empty() ? product.id : product.title) + "\n" + product.price, 34);
    auto* buy = Box("Buy", card->transform(), {150, -100}, {260, 110}, {0.1f, 0.6f, 0.25f, 1});
    Label(buy, "Buy", 40);
    buy->AddComponent<LocalStoreSheetButton>()->Bind(this, true);
    auto* cancel = Box("Cancel", card->transform(), {-150, -100}, {260, 110}, {0.55f, 0.2f, 0.2f, 1});
    Label(cancel, "Cancel", 40);
    cancel->AddComponent<LocalStoreSheetButton>()->Bind(this, false);
}

void LocalStoreService::CloseSheet() {
    if (auto* sheet = m_sheet.get()) {
        for (auto* b : sheet->GetComponentsInChildren<LocalStoreSheetButton>()) b->Detach();
        engine::Destroy(sheet);
    }
    m_sheet = {};
}

void LocalStoreSheetButton::OnPointerClick(engine::PointerEventData&) {
    if (!m_store) return;
    if (m_buy) m_store->TapBuy();
    else m_store->TapCancel();
}

}  // namespace platform
