/*
 * Fires bursts and compares the live particles with values worked out by hand for count, motion,
 * lifetime, colour and size. Play emits at once, and each scene frame then ages and moves the
 * particles by 1/60 s. The fixture seeds the shared random generator before every test; where
 * exact figures are needed, a test sets both ends of a range to the same value so that chance has
 * no say.
 */
#include "platform/anim/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace {
class ParticleSystemTest : public ::testing::Test {
 protected:
  Scene scene;
  GameObject& go = scene.CreateGameObject("Burst");
  ParticleSystem& ps = go.AddComponent<ParticleSystem>();
  void SetUp() override {
    Random::InitState(42);
    scene.Frame();
  }
};

TEST_F(ParticleSystemTest, BurstEmitsCountParticlesUpToCapacity) {
  EXPECT_NE(std::find(ParticleSystem::All().begin(), ParticleSystem::All().end(), &ps), ParticleSystem::All().end());
  ps.count = 20;
  ps.Play();
  EXPECT_EQ(ps.particles().size(), 20u);
  EXPECT_TRUE(ps.isPlaying());
  // With 20 particles alive and 20 more asked for, a limit of 30 leaves room for only 10.
  ps.maxParticles = 30;
  ps.Play();
  EXPECT_EQ(ps.particles().size(), 30u);  // the second burst is cut
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, DirectionFollowsTheWorldAngleAndParticlesFall) {
  GameObject& parent = scene.CreateGameObject("Parent");
  parent.transform().localPosition = {2, 3};
  parent.transform().localEulerAngles.z = 90;
  // The object keeps its local placement under the new parent, so in the world it sits at the
  // parent's (2, 3), turned by 90 degrees.
  go.transform().SetParent(&parent.transform(), false);
  ps.count = 5;
  ps.direction = 0;  // +x of the object, turned up by the parent
  ps.spread = 0;
  ps.speedMin = ps.speedMax = 5;
  ps.lifetimeMin = ps.lifetimeMax = 2;
  ps.Play();
  for (const Particle& p : ps.particles()) {
    EXPECT_NEAR(p.position.x, 2, 1e-5f);
    EXPECT_NEAR(p.position.y, 3, 1e-5f);
    EXPECT_NEAR(p.velocity.x, 0, 1e-4f);
    EXPECT_NEAR(p.velocity.y, 5, 1e-4f);
  }
  scene.Frames(60);
  // Velocity first, then position, each 1/60 s frame.
  const float dt = 1 / 60.0f;
  // After frame n the speed is 5 - 9.8 * n * dt, and summing n over 60 frames gives 60 * 61 / 2 =
  // 1830. The result is about 3.018, while the smooth formula would give 3.1, so the check also
  // catches a change in the order of the two steps.
  const float expectedY = 3 + 5 * 60 * dt - 9.8f * dt * dt * 60 * 61 / 2;
  ASSERT_EQ(ps.particles().size(), 5u);
  for (const Particle& p : ps.particles()) {
    EXPECT_NEAR(p.velocity.y, 5 - 9.8f, 1e-3f);
    EXPECT_NEAR(p.position.y, expectedY, 1e-3f);
    EXPECT_NEAR(p.position.x, 2, 1e-4f);
  }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetime) {
  ps.count = 40;
  ps.lifetimeMin = 0.2f;
  ps.lifetimeMax = 0.5f;
  ps.Play();
  // 29 frames are about 0.483 s, between the shortest and the longest lifetime, so some particles
  // are gone and some remain.
  scene.Frames(29);
  const auto& live = ps.particles();
  EXPECT_GT(live.size(), 0u);
  EXPECT_LT(live.size(), 40u);
  for (const Particle& p : live) EXPECT_LT(p.age, p.lifetime);
  scene.Frame();  // 30 frames = the longest lifetime
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLife) {
  ps.count = 3;
  ps.lifetimeMin = ps.lifetimeMax = 1;
  ps.sizeMin = ps.sizeMax = 0.4f;
  ps.endSizeFactor = 0;
  // The colours are spread evenly over the life: white at birth, red at half, transparent red at
  // the end. They multiply the start colour.
  ps.colorOverLife = {Color::white(), Color(1, 0, 0, 1), Color(1, 0, 0, 0)};
  ps.startColors = {Color(0.5f, 0.5f, 0.5f, 1)};
  ps.Play();
  EXPECT_TRUE(ApproxEqual(ps.particles()[0].color, Color(0.5f, 0.5f, 0.5f, 1)));
  scene.Frames(30);
  // At half life, red times the grey start colour gives (0.5, 0, 0, 1), and the size is half way
  // from 0.4 to 0.
  for (const Particle& p : ps.particles()) {
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0, 1e-4f);
    EXPECT_NEAR(p.color.a, 1, 1e-4f);
    EXPECT_NEAR(p.size, 0.2f, 1e-4f);
  }
  // 45 of 60 frames is three quarters of the life, half way between the last two colours, so alpha
  // is 0.5.
  scene.Frames(15);
  EXPECT_NEAR(ps.particles()[0].color.a, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, SameSeedSameBurst) {
  auto burst = [this](uint64_t seed) {
    ps.Stop();
    // Seeded right before Play, so that each burst draws from the same point of the random
    // sequence.
    Random::InitState(seed);
    ps.count = 10;
    ps.startColors = {Color::white(), Color::black()};
    ps.spinMax = 90;
    ps.Play();
    scene.Frames(20);
    // The lambda returns by value, so each result is a copy that the next burst cannot change.
    return ps.particles();
  };
  const auto a = burst(7), b = burst(7), c = burst(8);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].color, b[i].color);
    EXPECT_EQ(a[i].rotation, b[i].rotation);
  }
  EXPECT_FALSE(c.size() == a.size() && c[0].position == a[0].position);
}

TEST_F(ParticleSystemTest, NoReallocationWhilePlaying) {
  // An unchanged data pointer after many overlapping bursts shows that the vector never moved. The
  // room for maxParticles is already reserved before the first Play.
  const Particle* storage = ps.particles().data();
  EXPECT_GE(ps.particles().capacity(), static_cast<size_t>(ps.maxParticles));
  for (int i = 0; i < 30; ++i) {
    ps.Play();
    scene.Frames(5);
  }
  EXPECT_EQ(ps.particles().data(), storage);
}

TEST_F(ParticleSystemTest, TimeScaleAndInactiveObject) {
  ps.count = 4;
  ps.Play();
  const Vector2 start = ps.particles()[0].position;
  Time::timeScale = 0;
  scene.Frames(10);
  EXPECT_EQ(ps.particles()[0].position, start);
  // On unscaled time the particles move even though the time scale is still 0.
  ps.useScaledTime = false;
  scene.Frame();
  EXPECT_NE(ps.particles()[0].position, start);
  Time::timeScale = 1;

  go.SetActive(false);
  EXPECT_FALSE(ps.isPlaying());  // switched off with its object
  ps.Play();
  EXPECT_FALSE(ps.isPlaying());
}
}  // namespace
