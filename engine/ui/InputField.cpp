/*
 * Edits a single line of UTF-8 text while the field has focus. OnUpdateSelected reads the
 * keyboard, Append filters what was typed, and SetTextInternal applies the limit, stores the text,
 * refreshes the label and notifies listeners. Focus is tied to the UI selection: activating
 * selects the object, and losing the selection ends the edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Splits UTF-8 into code points with their byte lengths; bad bytes count as one character.
template <typename F> void ForEachCodePoint(const std::string& s, F&& f) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length; a stray continuation byte matches no
        // pattern and counts as 1. Since n is at least 1, the loop always moves on.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A character cut off at the end of the string is shortened to the bytes that remain, so
        // the inner loop stays in bounds.
        if (i + n > s.size()) n = s.size() - i;
        // The mask strips the length bits from the first byte. For C3 A9, C3 gives 3, and 3 * 64 +
        // 0x29 is 0xE9.
        uint32_t cp = n == 1 ? c : (c & (0x7F >> n));
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        f(cp, i, n);
        i += n;
    }
}
}  // namespace

// Focus, the saved original text and the event listeners are left at their defaults, so a copy
// starts unfocused and without the source's listeners. A new setting has to be added to this list
// to be copied.
InputField::InputField(const InputField& o)
    : Selectable(o),
      m_text(o.m_text),
      m_characterLimit(o.m_characterLimit),
      m_contentType(o.m_contentType),
      m_readOnly(o.m_readOnly),
      m_textComponent(o.m_textComponent),
      m_placeholder(o.m_placeholder) {}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    m_textComponent.Remap(map);
    m_placeholder.Remap(map);
}

// Counts code points, so a letter followed by a combining accent counts as two.
size_t InputField::CharacterCount(const std::string& utf8) {
    size_t n = 0;
    ForEachCodePoint(utf8, [&](uint32_t, size_t, size_t) { ++n; });
    return n;
}

// A negative limit becomes 0, meaning none. Running the present text through SetTextInternal trims
// it at once: "hello" with limit 3 becomes "hel", and listeners are told.
void InputField::SetCharacterLimit(int n) {
    m_characterLimit = std::max(0, n);
    SetTextInternal(m_text, true);
}

void InputField::SetTextComponent(Text* t) {
    m_textComponent.Set(t);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    m_placeholder.Set(g);
    UpdateLabel();
}

// current includes the characters accepted so far, so typing "-1.2.3" into an empty decimal field
// gives "-1.23". Append applies this filter; SetText does not.
bool InputField::Accepts(uint32_t cp, const std::string& current) const {
    if (cp < 0x20 || cp == 0x7F) return false;  // control characters: a single line
    switch (m_contentType) {
        case ContentType::IntegerNumber: return (cp >= '0' && cp <= '9') || (cp == '-' && current.empty());
        case ContentType::DecimalNumber:
            return (cp >= '0' && cp <= '9') || (cp == '-' && current.empty()) ||
                   (cp == '.' && current.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
        default: return true;
    }
}

void InputField::SetTextInternal(std::string t, bool sendCallback) {
    // Keep whole characters up to the limit.
    if (m_characterLimit > 0) {
        // cut ends up at the first byte past the limit. With limit 2, "aéb" is cut at byte 3,
        // which keeps both bytes of the é.
        size_t count = 0, cut = t.size();
        ForEachCodePoint(t, [&](uint32_t, size_t at, size_t) {
            if (count == static_cast<size_t>(m_characterLimit) && cut == t.size()) cut = at;
            ++count;
        });
        t.resize(cut);
    }
    // Unchanged text raises no event, but the label is still refreshed.
    if (t == m_text) {
        UpdateLabel();
        return;
    }
    m_text = std::move(t);
    UpdateLabel();
    if (sendCallback) m_onValueChanged.Invoke(m_text);
}

void InputField::Append(const std::string& typed) {
    // Building the result in a copy means one batch of typing raises at most one change event.
    std::string next = m_text;
    size_t count = CharacterCount(next);
    ForEachCodePoint(typed, [&](uint32_t cp, size_t at, size_t n) {
        if (m_characterLimit > 0 && count >= static_cast<size_t>(m_characterLimit)) return;
        if (!Accepts(cp, next)) return;
        next.append(typed, at, n);
        ++count;
    });
    SetTextInternal(next, true);
}

void InputField::Backspace() {
    if (m_text.empty()) return;
    size_t last = 0;
    // After the walk, last is the start of the final character, so a multi-byte character is
    // removed whole.
    ForEachCodePoint(m_text, [&](uint32_t, size_t at, size_t) { last = at; });
    SetTextInternal(m_text.substr(0, last), true);
}

void InputField::UpdateLabel() {
    if (!gameObject() || gameObject()->isTemplate()) return;
    if (Text* label = textComponent()) {
        // One star per character, not per byte.
        if (m_contentType == ContentType::Password) label->SetText(std::string(CharacterCount(m_text), '*'));
        else label->SetText(m_text);
    }
    if (Graphic* p = placeholder()) p->SetEnabled(m_text.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable() || m_readOnly) return;
    if (m_focused) return;
    // Set before selecting, so a call that leads back here returns early. m_original keeps the
    // text for Escape.
    m_focused = true;
    m_original = m_text;
    if (UISystem::Get().selectedGameObject() != gameObject()) UISystem::Get().SetSelectedGameObject(gameObject());
    Input::SetTextInputActive(true);
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the event, so a listener that leads back here does not end the edit twice.
    m_focused = false;
    Input::SetTextInputActive(false);
    m_onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!m_focused) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // The old text is restored before the selection is dropped, so the end of the edit reports
        // the restored text.
        SetTextInternal(m_original, true);
        UISystem::Get().SetSelectedGameObject(nullptr);
        return;
    }
    // Typed text is taken before Backspace, so with both in one frame the deletion hits the newest
    // character.
    const std::string& typed = Input::inputString();
    if (!typed.empty()) Append(typed);
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::Return)) {
        // A copy, because a listener may change m_text during the call.
        std::string submitted = m_text;
        m_onSubmit.Invoke(submitted);
        UISystem::Get().SetSelectedGameObject(nullptr);  // ends the edit (onEndEdit)
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling drops focus without raising onEndEdit, but still turns text input off.
    if (m_focused) {
        m_focused = false;
        Input::SetTextInputActive(false);
    }
    Selectable::OnDisable();
}

void InputField::Serialize(PropertyVisitor& v) {
    Selectable::Serialize(v);
    v.Field("text", m_text);
    v.Field("characterLimit", m_characterLimit);
    v.Field("contentType", m_contentType);
    v.Field("readOnly", m_readOnly);
    std::string textPath = m_textComponent.path(), placeholderPath = m_placeholder.path();
    v.Field("textComponent", textPath);
    v.Field("placeholder", placeholderPath);
    if (v.IsReading()) {
        // A path is set only when the value read differs, leaving an unchanged reference alone.
        if (textPath != m_textComponent.path()) m_textComponent.SetPath(textPath);
        if (placeholderPath != m_placeholder.path()) m_placeholder.SetPath(placeholderPath);
        if (m_characterLimit < 0) m_characterLimit = 0;
    }
}

}  // namespace engine
