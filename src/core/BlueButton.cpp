/*
 * Only forwards the parent to LayerButton and adds no behaviour of its own.
 */
#include "core/BlueButton.h"

BlueButton::BlueButton(QWidget *parent) : LayerButton(parent) {}
