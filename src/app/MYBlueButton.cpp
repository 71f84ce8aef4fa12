/*
 * A plain LayerButton; the constructor only passes the parent on.
 */
#include "app/MYBlueButton.h"

MYBlueButton::MYBlueButton(QWidget *parent) : LayerButton(parent) {}
