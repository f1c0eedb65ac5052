#pragma once
// Numeric control ids: every control keeps the id it has always had, so
// pages, the view and tests can find a control by its number.
class QWidget;

// Stores `id` on the control (property "ctrlId").
void SetCtrlId(QWidget* control, int id);

// The control's id, or -1 when it has none.
int GetCtrlId(const QWidget* control);

// The control with `id` below `root`: its direct children first, then their
// children, level by level, so the nearest match wins. Null when none.
QWidget* FindCtrl(const QWidget* root, int id);
