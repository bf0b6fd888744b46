/*
 * Holds one row for each of the first 35 parameter bytes, with its key, byte index, signedness,
 * range, factory value, control, description and help page. Byte positions are taken from the
 * GimbalParam layout, and two compile-time checks stop the build when a row repeats a byte or has
 * a default outside its range. parameterTable() gives out the whole table, and
 * parameterForControl() finds a row by the name of its control. The table is constant, so it needs
 * no lock.
 */
#include "parametertable.h"

#include "gimbalstore.h"

#include <cstddef>
#include <cstring>

namespace {

// Tells how the stored byte is to be read: 255 is -1 in a signed row such as LUMK4R_dir0, but 255
// in an unsigned one.
constexpr bool kSigned = true;
constexpr bool kUnsigned = false;
// The limits of a whole byte. The rows without a control use them, so whatever such a byte holds
// lies in its range; rows with a control have narrower ranges.
constexpr int kSignedLowest = -128;
constexpr int kSignedHighest = 127;
constexpr int kUnsignedHighest = 255;

// Bytes are where the store's block keeps its fields, so that the layout is written down once.
#define LUMK4R_BYTE_OF(field) int(offsetof(GimbalParam, field))
// dir starts at byte 16, so channels 0 to 7 give bytes 16 to 23. Nothing checks the argument here,
// but directionByte(8) would give 24, the byte of channelByte(0), and everyByteOnce() would then
// refuse the table.
constexpr int directionByte(int channel)
{
    return LUMK4R_BYTE_OF(dir) + channel;
}
// index starts at byte 24, so functions 0 to 7 give bytes 24 to 31, just below the motor torques
// at 32 to 34.
constexpr int channelByte(int function)
{
    return LUMK4R_BYTE_OF(index) + function;
}

// A row's position is not its byte index: the motor torques (bytes 32 to 34) stand before the
// directions, so row 16 is byte 32 and row 19 is byte 16. Code that needs a parameter's byte must
// use byteIndex. The three numbers after the signedness are minimum, maximum and default, in the
// parameter's own units. A null control marks a parameter that no page shows, and such rows have
// no help page either. A new row also needs kParameterCount raised, and its byte must continue the
// run without a gap.
constexpr std::array<ParameterRow, kParameterCount> kTable = {{
    {"LUMK4R_receiver_type", LUMK4R_BYTE_OF(receiver_type), kUnsigned, 0, 1, 1, "comboBoxReceiverType",
     "Which kind of RC receiver feeds the gimbal: 0 conventional PWM, 1 SBUS.",
     "receiver_type.html"},
    {"LUMK4R_default_gbmode", LUMK4R_BYTE_OF(default_gbmode), kUnsigned, 0, 1, 1, "comboBoxDefaultMode",
     "The mode the gimbal starts in: 0 FPV, 1 pan follow.", "default_mode.html"},
    {"LUMK4R_roll_ar_mode", LUMK4R_BYTE_OF(roll_ar_mode), kUnsigned, 0, kUnsignedHighest, 1, nullptr,
     "The roll axis's control mode, kept for the controller and not shown on any page.", nullptr},
    {"LUMK4R_pitch_ar_mode", LUMK4R_BYTE_OF(pitch_ar_mode), kUnsigned, 0, 1, 1, "comboBoxPitchArMode",
     "How the RC stick moves the tilt axis: 0 at a rate, 1 to an angle.", "control_mode.html"},
    {"LUMK4R_roll_max_rate", LUMK4R_BYTE_OF(roll_max_rate), kUnsigned, 0, 200, 30, "spinBoxRollMaxRate",
     "The fastest the roll axis turns under RC control, in degrees per second.",
     "max_rotation_speed.html"},
    {"LUMK4R_pitch_max_rate", LUMK4R_BYTE_OF(pitch_max_rate), kUnsigned, 0, 200, 60, "spinBoxPitchMaxRate",
     "The fastest the tilt axis turns under RC control, in degrees per second.",
     "max_rotation_speed.html"},
    {"LUMK4R_heading_max_rate", LUMK4R_BYTE_OF(heading_max_rate), kUnsigned, 0, 200, 60, "spinBoxHeadingMaxRate",
     "The fastest the pan axis turns under RC control, in degrees per second.",
     "max_rotation_speed.html"},
    {"LUMK4R_roll_angle_max", LUMK4R_BYTE_OF(roll_angle_max), kSigned, kSignedLowest, kSignedHighest, 30, nullptr,
     "The upper limit of the roll angle in degrees, not shown on any page.", nullptr},
    {"LUMK4R_roll_angle_min", LUMK4R_BYTE_OF(roll_angle_min), kSigned, kSignedLowest, kSignedHighest, -30, nullptr,
     "The lower limit of the roll angle in degrees, not shown on any page.", nullptr},
    {"LUMK4R_pitch_angle_max", LUMK4R_BYTE_OF(pitch_angle_max), kSigned, -90, 125, 45, "spinBoxPitchAngleMax",
     "The highest angle in degrees the RC stick can tilt the camera to.", "angle_limit.html"},
    {"LUMK4R_pitch_angle_min", LUMK4R_BYTE_OF(pitch_angle_min), kSigned, -90, 125, -90, "spinBoxPitchAngleMin",
     "The lowest angle in degrees the RC stick can tilt the camera to.", "angle_limit.html"},
    {"LUMK4R_heading_angle_max", LUMK4R_BYTE_OF(heading_angle_max), kSigned, -125, 125, 120, "spinBoxPanAngleMax",
     "The furthest angle in degrees the RC stick can pan the camera to one side.",
     "angle_limit.html"},
    {"LUMK4R_heading_angle_min", LUMK4R_BYTE_OF(heading_angle_min), kSigned, -125, 125, -120, "spinBoxPanAngleMin",
     "The furthest angle in degrees the RC stick can pan the camera to the other side.",
     "angle_limit.html"},
    {"LUMK4R_roll_angle_zero", LUMK4R_BYTE_OF(roll_angle_zero), kSigned, -35, 40, 0, "spinBoxRollAngleZero",
     "The roll angle in degrees the gimbal holds after it starts.", "init_angle.html"},
    {"LUMK4R_pitch_angle_zero", LUMK4R_BYTE_OF(pitch_angle_zero), kSigned, -90, 125, 0, "spinBoxPitchAngleZero",
     "The tilt angle in degrees the gimbal holds after it starts.", "init_angle.html"},
    {"LUMK4R_heading_angle_zero", LUMK4R_BYTE_OF(heading_angle_zero), kSigned, -125, 125, 0, "spinBoxHeadingAngleZero",
     "The pan angle in degrees the gimbal holds after it starts.", "init_angle.html"},
    {"LUMK4R_motor_torque_roll", LUMK4R_BYTE_OF(motor_torque_roll), kUnsigned, 0, 200, 80, "spinBoxMotorTorqueRoll",
     "How hard the roll motor pushes to hold its angle.", "motor_torque.html"},
    {"LUMK4R_motor_torque_tilt", LUMK4R_BYTE_OF(motor_torque_tilt), kUnsigned, 0, 200, 100, "spinBoxMotorTorqueTilt",
     "How hard the tilt motor pushes to hold its angle.", "motor_torque.html"},
    {"LUMK4R_motor_torque_pan", LUMK4R_BYTE_OF(motor_torque_pan), kUnsigned, 0, 200, 90, "spinBoxMotorTorquePan",
     "How hard the pan motor pushes to hold its angle.", "motor_torque.html"},
    {"LUMK4R_dir0", directionByte(0), kSigned, kReversedDirection, kNormalDirection, kNormalDirection,
     "checkBoxTiltRev", "Whether the tilt RC channel is reversed: 1 normal, -1 reversed.",
     "ch_tilt.html"},
    {"LUMK4R_dir1", directionByte(1), kSigned, kReversedDirection, kNormalDirection, kNormalDirection,
     "checkBoxModeRev", "Whether the mode switch's RC channel is reversed: 1 normal, -1 reversed.",
     "ch_mode.html"},
    {"LUMK4R_dir2", directionByte(2), kSigned, kReversedDirection, kNormalDirection, kNormalDirection,
     "checkBoxPanRev", "Whether the pan RC channel is reversed: 1 normal, -1 reversed.",
     "ch_pan.html"},
    {"LUMK4R_dir3", directionByte(3), kSigned, kSignedLowest, kSignedHighest, kNormalDirection, nullptr,
     "The direction of a further RC function, kept for the controller.", nullptr},
    {"LUMK4R_dir4", directionByte(4), kSigned, kSignedLowest, kSignedHighest, kNormalDirection, nullptr,
     "The direction of a further RC function, kept for the controller.", nullptr},
    {"LUMK4R_dir5", directionByte(5), kSigned, kSignedLowest, kSignedHighest, kNormalDirection, nullptr,
     "The direction of a further RC function, kept for the controller.", nullptr},
    {"LUMK4R_dir6", directionByte(6), kSigned, kSignedLowest, kSignedHighest, kNormalDirection, nullptr,
     "The direction of a further RC function, kept for the controller.", nullptr},
    {"LUMK4R_dir7", directionByte(7), kSigned, kSignedLowest, kSignedHighest, kNormalDirection, nullptr,
     "The direction of a further RC function, kept for the controller.", nullptr},
    {"LUMK4R_index0", channelByte(0), kUnsigned, 0, kHighestChannel, 2, "comboBoxTiltChannel",
     "The RC channel that moves the tilt axis, 0 for none.", "ch_tilt.html"},
    {"LUMK4R_index1", channelByte(1), kUnsigned, 0, kHighestChannel, 5, "comboBoxModeChannel",
     "The RC channel that switches the gimbal's mode, 0 for none.", "ch_mode.html"},
    {"LUMK4R_index2", channelByte(2), kUnsigned, 0, kHighestChannel, 4, "comboBoxPanChannel",
     "The RC channel that moves the pan axis, 0 for none.", "ch_pan.html"},
    {"LUMK4R_index3", channelByte(3), kUnsigned, 0, kUnsignedHighest, 0, nullptr,
     "The RC channel of a further function, kept for the controller.", nullptr},
    {"LUMK4R_index4", channelByte(4), kUnsigned, 0, kUnsignedHighest, 0, nullptr,
     "The RC channel of a further function, kept for the controller.", nullptr},
    {"LUMK4R_index5", channelByte(5), kUnsigned, 0, kUnsignedHighest, 0, nullptr,
     "The RC channel of a further function, kept for the controller.", nullptr},
    {"LUMK4R_index6", channelByte(6), kUnsigned, 0, kUnsignedHighest, 0, nullptr,
     "The RC channel of a further function, kept for the controller.", nullptr},
    {"LUMK4R_index7", channelByte(7), kUnsigned, 0, kUnsignedHighest, 0, nullptr,
     "The RC channel of a further function, kept for the controller.", nullptr},
}};

// With as many rows as bytes, finding no index out of range and none twice proves that none is
// missing, so no second pass over seen is needed. A row copied from its neighbour without changing
// the field fails here.
constexpr bool everyByteOnce()
{
    bool seen[kParameterCount] = {};
    for (const ParameterRow &param : kTable) {
        // The range tests must come first: they keep seen from being indexed outside its bounds,
        // which a constant expression does not allow.
        if (param.byteIndex < 0 || param.byteIndex >= kParameterCount || seen[param.byteIndex])
            return false;
        seen[param.byteIndex] = true;
    }
    return true;
}
static_assert(everyByteOnce(), "each of the bytes 0 to 34 has exactly one key");

// Both ends are inclusive: LUMK4R_pitch_angle_min has the default -90 with a minimum of -90 and
// passes. A default between the two limits also proves that the minimum is not above the maximum.
constexpr bool defaultsInRange()
{
    for (const ParameterRow &param : kTable) {
        if (param.defaultValue < param.minimum || param.defaultValue > param.maximum)
            return false;
    }
    return true;
}
static_assert(defaultsInRange(), "a fresh gimbal's values lie in their ranges");

#undef LUMK4R_BYTE_OF

} // namespace

// The reference is to a constant that lives as long as the program, so callers may keep it, or
// pointers to its rows, without copying or freeing anything.
const std::array<ParameterRow, kParameterCount> &parameterTable()
{
    return kTable;
}

// Searches the rows in order and returns a pointer into the table, or null when no row names the
// control, so callers must check the result. The name must be a non-null, zero-terminated string
// and match exactly, including case: "spinBoxPanAngleMax" finds LUMK4R_heading_angle_max, byte 11.
// Renaming a control therefore means changing its row as well.
const ParameterRow *parameterForControl(const char *objectName)
{
    for (const ParameterRow &param : kTable) {
        // Rows without a control are passed over before the comparison, since std::strcmp must not
        // be given a null pointer.
        if (param.control && std::strcmp(param.control, objectName) == 0)
            return &param;
    }
    return nullptr;
}
