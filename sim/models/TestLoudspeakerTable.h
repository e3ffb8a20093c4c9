#pragma once

#include "device_data_object/model/ConfigurationRecord.h"

#include <QVector>

// The parameter table of the test loudspeaker, in the order the model's rows read.
const QVector<ConfigurationRecord>& TestLoudspeakerTable();
