#pragma once
// Radio buttons: the value is the number of the chosen item.
#include "ui/cluster.h"
