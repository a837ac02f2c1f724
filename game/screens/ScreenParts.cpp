/*
 * Forwards the screens' common requests to the text widget, the language sheet and the UIManager.
 * A missing widget or manager turns the call into a no-op, so callers need no check.
 */
#include "game/screens/ScreenParts.h"

#include "engine/ui/Text.h"
#include "game/data/DBLanguage.h"
#include "game/ui/UIManager.h"

namespace ScreenParts {

void setText(gs::GameObject& root, const std::string& path, const std::string& text) {
  if (auto* t = find<gs::Text>(root, path)) t->setText(text);
}

std::string word(const std::string& key) { return DBLanguage::GetValue(key); }

void show(UIENum id, const gs::Value::List& ps) {
  if (UIManager* ui = UIManager::Instance()) ui->Show(id, ps);
}

void pop() {
  if (UIManager* ui = UIManager::Instance()) ui->Pop();
}

}  // namespace ScreenParts
