#pragma once
// Texts of the preset manager, the preset panel, the name entry and the
// data-lock dialog, in both languages; Text() picks one by g_bChinese at the
// moment of use.
#include "model/Texts.h"

// Name checks of a store into a device slot.
inline constexpr BilingualText g_msgPresetNameEmpty{"The machine preset name can not be empty!",
                                                    "机器预置场景名不能为空!"};
inline constexpr BilingualText g_msgPresetNameAllSpaces{"The machine preset name can not be all spaces!",
                                                        "机器预置场景名不能全为空格!"};
inline constexpr BilingualText g_msgPresetNameDuplicate{"Have been the same machine preset name!",
                                                        "已有相同的机器预置场景名!"};
// The panel's empty-name notice (closes by itself).
inline constexpr BilingualText g_msgEnterPresetName{"Please enter the preset name!", "请输入场景名!"};
// A slot action while the device is not online.
inline constexpr BilingualText g_msgNotConnectedToDevice{"Not connected to device!", "未连接设备!"};

// The delete question: "Are you delete No.3 preset?".
inline constexpr BilingualText g_msgDeleteAsk{"Are you delete ", "是否删除"};
inline constexpr BilingualText g_msgDeleteNo{"No.", "第"};
inline constexpr BilingualText g_msgDeletePreset{" preset?", "组场景?"};

// Data-lock code dialog.
inline constexpr BilingualText g_msgLockCodeLength{
    "the password length is incorrect! Please enter a 6-digit password!", "输入密码格式不正确!请输入6位数密码!"};
inline constexpr BilingualText g_msgResetAsk{"Reset clears all output settings and the lock. Continue?",
                                             "清除数据将重置所有输出设置并解除加锁,是否继续?"};
