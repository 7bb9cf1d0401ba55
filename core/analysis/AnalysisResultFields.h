/*
 * Names the members of the result record and of records held in it, so that a value can be
 * addressed by a path of field names, one per level: "odeResult.lift" is the field odeResult in
 * the AnalysisResult list followed by lift in the ODEResult list. The type names are written
 * unqualified, so each group of lists sits in the namespace that declares its records: model,
 * physics, then analysis. Where a record type is used for several fields, one list serves them
 * all. Renaming or removing a member therefore means editing its list here as well, and it changes
 * the paths under which the value is reported.
 */
#pragma once
// The field lists of the analysis result and of every record nested in it, so
// that code can walk every value of a result by name (the non-finite check,
// the tests that sweep extreme inputs). Each list is checked against its
// record at compile time (see core/util/RecordFields.h): a member added to a
// record stops the build until it is named here.

#include "core/analysis/AnalysisResult.h"
#include "core/util/RecordFields.h"

namespace hlm::model {

// The health score is reached through the healthScore field of AnalysisResult, so its values
// appear under paths such as "healthScore.velScore". Flags are listed beside the scores because a
// list has to name the whole record, not just its reals; code that looks for numbers has to tell
// the field types apart by itself. A new score or flag belongs in this list in the same change
// that adds it to the record.
HLM_RECORD_FIELDS(HealthScore, velScore, lossScore, bounceScore, flutterScore, impactScore, sealingScore,
                  estimatedLifeHours, valveFlowChoked, lossModelPastRange, deliversNoGas, valvesDoNotOpen,
                  velocityFromDrawnFlow, endDrawsNoGas)

}  // namespace hlm::model

namespace hlm::physics {

// One ODEResult list covers four fields of AnalysisResult: odeResult, dischargeOdeResult and the
// optional ceOdeResult and ceDisOdeResult. Only the first part of a path tells them apart, as in
// "odeResult.lift" against "dischargeOdeResult.lift", so renaming a member here renames it for
// both valves at both cylinder ends. The EOSResult list likewise serves eosSuc and eosDis. Names
// are case-sensitive identifiers: in EOSResult, A and B are different members from aMix and bMix.
// Records used as parts of another record, such as RingResult and RingMode, need a list of their
// own, since naming the outer field says nothing about the members inside.
HLM_RECORD_FIELDS(ODEResult, theta, lift, velocity, gasForce, springForce, bounceCount, maxVelocity, peakLiftMm,
                  maxImpactVelocity, maxSeatImpactVelocity, maxGuardImpactVelocity, openFraction, bounceRisk,
                  flutterRisk, composite, logMessage, maxDeltaPressureBar, closeAngleDeg, preloadN, liftablePreloadN,
                  seatDriveBar, lineDropDrive, crackDropBar, notComputedReason, impactTrace, drivenOpen,
                  lifted)
HLM_RECORD_FIELDS(MultiRingResult, rings, thetaDegrees, aggregateAreaTrace)
HLM_RECORD_FIELDS(RingResult, id, finalLift, isOpen, isBouncing, bounceCount, maxVelocity, liftTrace)
HLM_RECORD_FIELDS(FourDOFResult, modes, fSpringMass, criticalMode, flutterRiskIndex, resonanceMarginPercent,
                  modeShapes)
HLM_RECORD_FIELDS(RingMode, id, frequency, name, description, isFlutterRisk, excitationRatio)
HLM_RECORD_FIELDS(EulerPulsationResult, pulsationFactor, pulsationFactorDis, pressureAmplitude, speedOfSound,
                  resonantFrequencies, amplitudeVsPosition, timeSeriesP, timeSeriesPDis, harmonicRisks,
                  networkDescription)
HLM_RECORD_FIELDS(HarmonicRisk, n, f, risk)
HLM_RECORD_FIELDS(HeatTransferResult, qWallHE, qWallCE, deltaT_HE, deltaT_CE, hCoeff, veCorrection_HE,
                  veCorrection_CE)
HLM_RECORD_FIELDS(EOSResult, Z, rho, MW, kReal, Cp0, CpReal, CvReal, aMix, bMix, A, B, dAdT, d2AdT, isValid,
                  note)

}  // namespace hlm::physics

namespace hlm::analysis {

// This is the root list, and its names are the first part of each path. It follows the declaration
// order of AnalysisResult, which makes the two easy to compare by eye. Optional fields such as
// ceOdeResult and jointRodLoad are named like the rest, so code walking the list must cope with an
// empty one. isComplete() is absent because it is computed from missingInputs and stores nothing.
// Below, RodLoadResult serves both rodLoad and jointRodLoad, and PVPoint the points of both
// cylinder ends. The two MaterialSuitabilityEngine records carry the class name because they are
// nested in it.
HLM_RECORD_FIELDS(AnalysisResult, flowResult, odeResult, dischargeOdeResult, ceOdeResult, ceDisOdeResult,
                  multiRingResult, modalResult, fourDOFResult, eulerResult, heatTransfer, rodLoad, jointRodLoad,
                  cvBand, eosSuc, eosDis, healthScore, tDis, tDisCorrected, impactLimitMs, poppetSeatContact,
                  poppetFIV, poppetGuideWear, poppetMaldistribution, thermodynamics, acousticResult,
                  indicatorDiagrams, materialValues, flutterStability, impactAnalysis, springFatigue, seatWear,
                  materialAdvice, housingAdvice, valveTiming, ringBendingStress, ringBendingFatigue,
                  springForceMargin, cdODE, pulsationSeverity, gasLoading, dischargeTempMargin, veDecomposition,
                  rodReversal, flutterFreqRatio, closedPeriodLeak, thermalStress, wearRate, valveNoise,
                  helmholtzReson, stickSlip, portVelocCoeff, condensateDropout, springCoilClash, ringPlateFreq,
                  valvePressureDrop, costagliola, valveBounce, missingInputs, nonFiniteFields)
HLM_RECORD_FIELDS(ModalResult, fSpring, fBend1, fBend2, fExc, freqRatio, harmonics, resonanceMargin,
                  springModeChecked, note)
HLM_RECORD_FIELDS(HarmonicCheck, id, n, fExcN, springDistancePct, bendDistancePct, nearSpring, nearBend)
HLM_RECORD_FIELDS(RodLoadResult, points, maxTension, maxCompression, hasReversal, reversalAngle,
                  reversalMarginPercent, api618Pass, combinedLoad)
HLM_RECORD_FIELDS(RodLoadPoint, id, thetaDeg, fGas, fInertia, fTotal)
HLM_RECORD_FIELDS(CvSensitivityBand, liftInch, cvLow, cvNominal, cvHigh, lossLow, lossNominal, lossHigh, velLow,
                  velNominal, velHigh, areaLow, areaNominal, areaHigh, uncertaintyPercent, lowInModelRange,
                  highInModelRange)
HLM_RECORD_FIELDS(PoppetSeatContactResult, staticForceN, impactForceN, staticPressureMPa, impactPressureMPa,
                  contactHalfWidthMm, allowStaticMPa, allowImpactMPa, staticPass, impactPass, wearIndexMPaMs,
                  crownRadiusMm, note)
HLM_RECORD_FIELDS(PoppetFIVResult, applicable, fVortexHz, fLateralHz, ratio, band, jetVelocityMs, note)
HLM_RECORD_FIELDS(PoppetGuideWearResult, applicable, sideLoadN, bearingPressureMPa, slideSpeedMs, pvMPaMs, band,
                  note)
HLM_RECORD_FIELDS(PoppetMaldistributionResult, applicable, skewPct, nominalImpactMs, worstImpactMs, limitMs,
                  pass, note)
HLM_RECORD_FIELDS(ThermodynamicValues, zAvg, isentropicHeadKJ_kg, polytropicHeadKJ_kg, isentropicPowerKW,
                  polytropicPowerKW, tDisIsentropicK, isentropicExponent, compressionExponent)
HLM_RECORD_FIELDS(AcousticResult, fHelmholtzSuc, fHelmholtzDis, fQuarterWaveSuc, fQuarterWaveDis, cSoundSuc,
                  cSoundDis, harmonics, nearestMarginPct)
HLM_RECORD_FIELDS(AcousticHarmonicCheck, id, n, fExcHz, nearHelmholtzSuc, nearHelmholtzDis, nearQWSuc, nearQWDis)
HLM_RECORD_FIELDS(IndicatorDiagramValues, pvPointsHE, wIndicatedKJ, wIsentropicKJ, indicatedEfficiency,
                  pvPointsCE, wIndicatedKJCE, wIsentropicKJCE, indicatedPowerKW, meanEffPressKPaHE,
                  meanEffPressKPaCE, wIsothermalKJ, isothermalEfficiency)
HLM_RECORD_FIELDS(PVPoint, vol, pres)
HLM_RECORD_FIELDS(MaterialValues, impactStressSucMPa, impactStressDisMPa, impactStressAllowMPa,
                  impactStressSucRatio, impactStressDisRatio, pvContactPressureMPa, pvSucMPaMs, pvDisMPaMs,
                  pvLimitMPaMs, dewPointDisC, dewPointMarginK, thermalStressMPa, thermalStressAllowMPa,
                  thermalStressRatio)
HLM_RECORD_FIELDS(ValveFlutterStabilityResult, fNaturalHz, fNaturalEffHz, addedMassFraction, vCurtainSucMs,
                  vCurtainDisMs, reducedVelSuc, reducedVelDis, criticalVr, logDecrement, dampingRatioUsed,
                  gradeSymbol, gradeNote, fnWithGasHz, guidedElement, notComputedReason)
HLM_RECORD_FIELDS(ValveImpactResult, fImpactSucN, fImpactDisN, hertzHalfWidthSucMm, hertzHalfWidthDisMm,
                  hertzPeakSucMPa, hertzPeakDisMPa, snEnduranceMPa, fieldLifeSucHours, fieldLifeDisHours,
                  snLifeSucHours, snLifeDisHours, impactVelSucMs, impactVelDisMs)
HLM_RECORD_FIELDS(SpringFatigueResult, springIndex, wahlFactor, sutMPa, sseMPa, ssuMPa, shearAmpSucMPa,
                  shearMeanSucMPa, goodmanSFSuc, goodmanPassSuc, springLifeSucHours, breaksSuc, shearAmpDisMPa,
                  shearMeanDisMPa, goodmanSFDis, goodmanPassDis, springLifeDisHours, breaksDis)
HLM_RECORD_FIELDS(SeatWearResult, energyPerRevSucJ, energyPerRevDisJ, wearRateSucMmPerKh, wearRateDisMmPerKh,
                  maintIntervalSucHours, maintIntervalDisHours, ringHardnessMPa, wearCoeff)
HLM_RECORD_FIELDS(MaterialSuitabilityEngine::Result, material, score, warnings, isExcluded, exclusionReason)
HLM_RECORD_FIELDS(MaterialSuitabilityEngine::HousingRecommendation, housing, seatFace, spring, rationale)
HLM_RECORD_FIELDS(ValveTimingResult, heSuc, heDis, ceSuc, ceDis)
HLM_RECORD_FIELDS(ValveEndTiming, openAngleDeg, closeAngleDeg, openDurDeg, idealOpenDeg, idealCloseDeg,
                  openLagDeg, closeLagDeg, staysOffSeat)
HLM_RECORD_FIELDS(RingBendingStressResult, deltaPPa, spanM, thicknessM, spanToThickness, roarkBeta, sigmaBendMPa,
                  sigmaAllowMPa, stressRatio, modelLabel)
HLM_RECORD_FIELDS(RingBendingFatigueResult, sigmaBendMPa, sigmaAMPa, sigmaMeanMPa, sigmaUTSMPa, sigmaAEqMPa,
                  sigmaAllowMPa, basquinB, nFCycles, cyclesPerHour, lifetimeHours, fatigueSF,
                  failsStatically)
HLM_RECORD_FIELDS(SpringForceResult, aSeatM2, aSourceLabel, notComputedReason, fPreN, fAtOpenSucN, fAtOpenDisN,
                  dpSucBar, dpDisBar, fGasSucN, fGasDisN, sfHoldOpenSuc,
                  sfHoldOpenDis)
HLM_RECORD_FIELDS(CdODEResult, zetaSuc, zetaDis, cdInputSuc, cdInputDis, etaLiftSuc, etaLiftDis, cdEffSuc,
                  cdEffDis, meanLiftOpenSucMm, meanLiftOpenDisMm, ratedLiftSucMm, ratedLiftDisMm)
HLM_RECORD_FIELDS(PulsationSeverityResult, fExcHz, aBoreM2, aPipeM2, vPistonPeakMs, vMeanMs, strouhalSr,
                  rhoSucKgM3, cSoundMs, deltaPPulsePa, deltaPPulseBar, pSucBar, pulsationRatioPct,
                  api618LimitPct, api618Margin)
HLM_RECORD_FIELDS(ValveGasLoadingResult, kSpringNm, mRingKg, fNatVacHz, aSeatM2, vClearanceM3, kIsen, kGasNm,
                  gasStiffnessRatio, fNatGasHz, freqShiftUpPct, notComputedReason)
HLM_RECORD_FIELDS(DischargeTempMarginResult, tDisPolytropicC, tDisCorrectedC, tMaxC, materialName, marginK,
                  marginCorrectedK, utilizationFrac, strengthRetentionPct, alertLevel)
HLM_RECORD_FIELDS(VEDecompositionResult, lambdaV, lambdaT, lambdaG, lossVPct, lossTPct, lossGPct, etaV3factor,
                  etaVClassical, deltaTWallK, leakLossPct)
HLM_RECORD_FIELDS(RodLoadReversalResult, reversalAngleDeg, reversalDurationDeg, peakReversalKN,
                  reversalSeverityPct, api618MinPct, reversalMarginPct, fGasAtReversalKN, fInertiaAtReversalKN,
                  deltaPAtReversalBar, api618ReversalPass)
HLM_RECORD_FIELDS(FlutterFreqRatioResult, fExcHz, fNatGasHz, omegaRatio, harmonic2Ratio, harmonic3Ratio,
                  inResonance1, inResonance2, inResonance3, riskLevel, marginToResonancePct)
HLM_RECORD_FIELDS(ClosedPeriodLeakResult, qLeakHPm3s, closedFracDis, tClosedS, vLeakPerRevM3, deltaEtaVPct,
                  reynolds, hGapMm, deltaPSealBar, muPas, cSeatM, lLandM, hpLaminar)
HLM_RECORD_FIELDS(ThermalStressResult, deltaTK, eModulusPa, alphaCTE, poissonNu, sigmaThermalMPa, sigmaBendMPa,
                  sigmaCombinedMPa, sigmaFlexMPa, sfCombined, utilisationPct, thermalFracPct, riskLevel)
HLM_RECORD_FIELDS(RingWearRateResult, kSlidingM2N, fNormalN, vSlideMps, slidingDistPerRevM, volWearPerRevMm3,
                  volWearAnnualMm3, depthWearMmPerYear, contactPressureMPa, pvProductMPaMs, pvLimitMPaMs,
                  pvExceeded, replacementHours, wearLimitMm, riskLevel)
HLM_RECORD_FIELDS(ValveNoiseResult, etaRad, impactEnergyJSuc, impactEnergyJDis, acousticWSuc, acousticWDis,
                  lwSucdB, lwDisdB, lwCombineddB, lp1mSucdB, lp1mDisdB, lp1mCombineddB, riskLevel)
HLM_RECORD_FIELDS(HelmholtzResonResult, fHelmholtzHz, fExcHz, ratio1x, ratio2x, ratio3x, cSoundMps, vCavityM3,
                  aNeckM2, lEffM, inResonance, resonantHarm, riskLevel)
HLM_RECORD_FIELDS(StickSlipResult, muStatic, muKinetic, muRatio, frictionExcessPct, fFrictionStaticN,
                  fFrictionKineticN, vSlideMps, vCriticalMps, belowStribeck, stickSlipRisk, riskLevel)
HLM_RECORD_FIELDS(PortVelocCoeffResult, vCurtainSucMps, vCurtainDisMps, vSpoutingSucMps, vSpoutingDisMps,
                  alphaVSuc, alphaVDis, expansionFactorY, critPressureRatio, actualPRatio, machSuc, machDis,
                  choked, chokedHeadEnd, chokedCrankEnd, riskLevel)
HLM_RECORD_FIELDS(CondensateDropoutResult, tDewPointC, tDisC, superheatMarginK, ccDpDtBarK, liquidFracEstPct,
                  dropoutRisk, tSafetyNeededK, riskLevel)
HLM_RECORD_FIELDS(SpringCoilClashResult, hSolidMm, hFreeHeightMm, hWorkingMm, liftMaxMm, clashMarginMm, sfClash,
                  clashRisk, riskLevel)
HLM_RECORD_FIELDS(RingPlateFreqResult, fNaturalHz, fFrenkelHz, fExcHz, ratio, dPlateNm, rEffM, youngGPa,
                  densityKgM3, flutterRisk, riskLevel)
HLM_RECORD_FIELDS(ValvePressureDropResult, dpValveSucBar, dpValveDisBar, dpRatioSucPct, dpRatioDisPct,
                  api618PassSuc, api618PassDis, riskLevel, liftRatioSuc, liftRatioDis)
HLM_RECORD_FIELDS(CostagliolaResult, sSuc, sDis, fSpringAtLiftN, fSpringAtLiftDisN, fGasSucN, fGasDisN, aSeatM2,
                  riskLevelSuc, riskLevelDis, riskLevel, notComputedReason)
HLM_RECORD_FIELDS(ValveBounceResult, eRestitution, vReboundSucMps, vReboundDisMps, h1ReboundSucMm,
                  h1ReboundDisMm, nBouncesSuc, nBouncesDis, tTotalBounceSucMs, tTotalBounceDisMs,
                  extraWearCyclesPerHr, riskLevel)

}  // namespace hlm::analysis
