#pragma once
// Check boxes: each item one bit of the value.
#include "ui/cluster.h"
