#pragma once
// Numbers of the device's system items: the settings, master and options
// bytes, preset names, the current slot and the other single items the
// program reads or writes. The pages and preset windows name them when they
// ask the view to send one; the link puts the number in a frame's channel
// byte.
#include <cstdint>

inline constexpr std::uint8_t ITEM_PRESET_NAME = 0;
inline constexpr std::uint8_t ITEM_SETTINGS = 2;
inline constexpr std::uint8_t ITEM_STATUS = 3;
inline constexpr std::uint8_t ITEM_VERSION = 4;
inline constexpr std::uint8_t ITEM_MASTER = 5;
inline constexpr std::uint8_t ITEM_OPTIONS = 6;
inline constexpr std::uint8_t ITEM_CUR_PRESET = 52;
inline constexpr std::uint8_t ITEM_EXT_TABLE = 64;
inline constexpr std::uint8_t ITEM_FACTORY_RESET = 65;
inline constexpr std::uint8_t ITEM_MODE = 70;
inline constexpr std::uint8_t ITEM_AUX_MODE = 98;
inline constexpr std::uint8_t ITEM_CONNECT_CHECK = 204;
