/*
 * Ties a term and its parameters to the Text on the same object. Enabling registers a language
 * listener and writes the text; disabling removes the listener. Changes to the term or parameters
 * rewrite the text only while active, since OnEnable writes it anyway.
 */
#include "engine/i18n/Localize.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIUtility.h"

namespace engine {

void Localize::SetTerm(const std::string& term) {
    m_term = term;
    if (isActiveAndEnabled()) OnLocalize();
}

void Localize::SetParameterValue(const std::string& name, const std::string& value, bool localize) {
    bool found = false;
    for (auto& [k, v] : m_params)
        if (k == name) {
            v = value;
            found = true;
        }
    if (!found) m_params.emplace_back(name, value);
    if (localize && isActiveAndEnabled()) OnLocalize();
}

void Localize::OnLocalize() {
    if (m_term.empty()) return;
    auto* text = GetComponent<Text>();
    if (!text) {
        WarnOnce("localize:" + ObjectPath(gameObject()),
                 Format("Localize {0}: no Text on the object for the term \"{1}\"", ObjectPath(gameObject()), m_term));
        return;
    }
    text->SetText(Localization::GetTranslation(m_term, m_params));
}

void Localize::OnEnable() {
    if (!m_listener) {
        // The listener holds a Ref, not a bare pointer, and tests it before use, so a call that
        // finds the component gone does nothing.
        Ref<Localize> self(this);
        m_listener = Localization::AddLanguageChangeListener([self] {
            if (Localize* l = self.get(); l && l->isActiveAndEnabled()) l->OnLocalize();
        });
    }
    OnLocalize();
}

void Localize::OnDisable() {
    if (m_listener) Localization::RemoveLanguageChangeListener(m_listener);
    m_listener = 0;
}

void Localize::Serialize(PropertyVisitor& v) {
    v.Field("term", m_term);
    nlohmann::json params = nlohmann::json::object();
    for (auto& [k, val] : m_params) params[k] = val;
    v.Field("params", params);
    // Parameters are texts, so a value that is not a string is kept as its JSON form: 5 becomes
    // "5".
    if (v.IsReading() && params.is_object()) {
        m_params.clear();
        for (auto& [k, val] : params.items())
            m_params.emplace_back(k, val.is_string() ? val.get<std::string>() : val.dump());
    }
}

}  // namespace engine
