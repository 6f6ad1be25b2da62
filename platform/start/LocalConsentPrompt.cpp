#include "platform/start/LocalConsentPrompt.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/start/OutsideServices.h"

namespace platform {

namespace {
constexpr int kPromptOrder = 32500;  // above every panel and a showing ad

engine::GameObject* Child(engine::GameObject* parent, const char* name, engine::Vector2 min, engine::Vector2 max) {
    auto* go = engine::GameObject::CreateUI(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->rectTransform();
    rt->SetAnchors(min, max);
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return go;
}

engine::Text* Label(engine::GameObject* parent, const std::string& text, int size, engine::Color color) {
    auto* go = engine::GameObject::CreateUI("Label");
    go->transform()->SetParent(parent->transform(), false);
    go->rectTransform()->StretchToParent();
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

void Choice(engine::GameObject* card, const char* name, const char* text, bool granted, float x0, float x1,
            engine::Color color) {
    auto* button = Child(card, name, {x0, 0.06f}, {x1, 0.2f});
    button->AddComponent<engine::Image>()->SetColor(color);
    button->AddComponent<ConsentChoice>()->granted = granted;
    Label(button, text, 40, engine::Color::white());
}
}  // namespace

engine::GameObject* LocalConsentPrompt::Show() {
    if (auto* existing = engine::GameObject::Find(kObjectName)) return existing;
    auto* go = engine::GameObject::CreateUI(kObjectName);
    engine::DontDestroyOnLoad(go);
    go->AddComponent<engine::Canvas>()->SetSortingOrder(kPromptOrder);
    go->AddComponent<engine::Image>()->SetColor({0.02f, 0.03f, 0.08f, 0.85f});  // takes every tap behind it
    go->AddComponent<LocalConsentPrompt>();
    auto* card = Child(go, "Card", {0.08f, 0.28f}, {0.92f, 0.72f});
    card->AddComponent<engine::Image>()->SetColor({0.97f, 0.96f, 0.92f, 1});
    auto* title = Child(card, "Title", {0.06f, 0.8f}, {0.94f, 0.95f});
    Label(title, kTitle, 46, {0.12f, 0.14f, 0.3f, 1});
    auto* question = Child(card, "Question", {0.08f, 0.26f}, {0.92f, 0.78f});
    Label(question, kQuestion, 28, {0.15f, 0.15f, 0.18f, 1});
    Choice(card, "No", "No", false, 0.08f, 0.46f, {0.45f, 0.47f, 0.52f, 1});
    Choice(card, "Yes", "Yes", true, 0.54f, 0.92f, {0.18f, 0.55f, 0.3f, 1});
    return go;
}

void LocalConsentPrompt::Answer(bool granted) { OutsideServices::Get().AnswerConsent(granted); }

void LocalConsentPrompt::Close() {
    if (auto* go = engine::GameObject::Find(kObjectName)) engine::Destroy(go);
}

}  // namespace platform
