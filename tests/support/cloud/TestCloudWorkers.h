#pragma once

// The two cloud worker threads as the cloud log-in starts them, for tests that need them
// running (against local peers, or against ports where nothing answers).
namespace TestCloudWorkers {

// Starts the MQTT and MongoDB workers and waits until the MQTT connection object lives in
// its thread; false when it did not come up in time. CloudServices::shutdown ends them.
bool start();

} // namespace TestCloudWorkers
