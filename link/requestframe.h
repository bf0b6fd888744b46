#pragma once

// Builds the request frame the program sends to the gimbal every polling cycle.

#include "gimbalstore.h"
#include "linkframe.h"

// A complete request with its CRC. Request codes 1 and 2 carry their part of the parameter
// block; 17, 18 and 33 carry nothing; any other code goes out as 0.
LinkFrame buildRequestFrame(quint8 gimbalCommand, quint8 requestCode, const GimbalParam &param);
// Whether the frame of this code carries bytes of the parameter block: codes 1 and 2 only. The
// frame of any other code is the same for the same command and code.
bool requestCarriesBlock(quint8 requestCode);
