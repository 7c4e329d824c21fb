#pragma once

// The types that the menu's login, profile, country, settings, help and share pages name in InitialScene.h.

#include <any>

class RemoteSprite;

namespace engine::ui {
class ListView;
class Switch;
enum class TextFieldEvent;
enum class ListViewEvent;
}  // namespace engine::ui
