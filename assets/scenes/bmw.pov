#version 3.7;

// BMW: a white four-door sports saloon with the twin kidney grille, slim
// headlamps with light rings, a short front overhang and a kinked rear
// side window.

#include "common.inc"

#declare White = rgb <0.80, 0.81, 0.82>;
#declare Paint = CarPaint(White, 0.0)

#declare HalfW = 0.905;
#declare XF = 1.555;
#declare XR = -1.255;
#declare TyreR = 0.33;

// ------------------------------------------------------------------ body ---
#declare SideP = array[17] {
  <2.27, 0.30>, <2.32, 0.45>, <2.325, 0.62>, <2.24, 0.72>, <1.9, 0.79>, <1.3, 0.86>,
  <0.85, 0.91>, <0.0, 0.95>, <-1.2, 0.99>, <-1.9, 1.03>, <-2.22, 1.01>, <-2.30, 0.90>,
  <-2.315, 0.55>, <-2.25, 0.32>, <-1.7, 0.26>, <0.0, 0.25>, <1.7, 0.26>
}
#declare PlanHalf = array[8] {
  <2.335, 0.35>, <2.29, 0.66>, <2.12, 0.85>, <1.7, 0.90>, <0.0, HalfW>, <-1.9, 0.895>,
  <-2.22, 0.82>, <-2.32, 0.55>
}
#declare FrontHalf = array[6] {
  <0.82, 0.22>, <0.885, 0.36>, <HalfW, 0.62>, <0.89, 0.87>, <0.83, 0.97>, <0.65, 1.03>
}
#declare BodyShape = intersection {
  SideShape(SideP, 2)
  PlanShape(MirrorPlan(PlanHalf))
  FrontShape(MirrorFront(FrontHalf), -3, 3)
}
#declare BodyC = <0, 0.6, 0>;

// ------------------------------------------------------------ glasshouse ---
#declare GlassSide = array[11] {
  <0.95, 0.87>, <0.87, 0.925>, <0.12, 1.36>, <-0.10, 1.415>, <-0.6, 1.43>, <-1.05, 1.41>,
  <-1.30, 1.34>, <-1.80, 1.08>, <-1.97, 1.01>, <-1.0, 0.90>, <0.0, 0.88>
}
#declare GlassFront = array[4] {
  <0.835, 0.86>, <0.815, 0.96>, <0.64, 1.38>, <0.45, 1.44>
}
#declare House = intersection {
  SideShape(GlassSide, 2)
  FrontShape(MirrorFront(GlassFront), -3, 3)
}
#declare HouseC = <-0.5, 0.85, 0>;

#declare Windows = union {
  intersection {
    Inflate(House, HouseC, <1, 1.002, 1.006>)
    union {
      SideShape(array[7] { <0.80, 0.97>, <0.45, 1.20>, <0.09, 1.35>, <-0.12, 1.38>, <-0.20, 1.375>, <-0.20, 0.98>, <0.3, 0.965> }, 3)
      // rear door glass with the forward kink at its trailing edge
      SideFlat(array[9] { <-0.28, 0.985>, <-0.28, 1.385>, <-0.7, 1.395>, <-1.05, 1.375>, <-1.25, 1.30>, <-1.40, 1.20>, <-1.30, 1.12>, <-1.26, 1.03>, <-0.8, 0.995> }, 3)
    }
    box { <-3, 0.98, -2>, <3, 2, 2> }
  }
  intersection {
    Inflate(House, HouseC, <1.003, 1.003, 1>)
    FrontFlat(array[4] { <0.75, 0.95>, <0.58, 1.38>, <-0.58, 1.38>, <-0.75, 0.95> }, -0.2, 1.2)
  }
  intersection {
    Inflate(House, HouseC, <1.003, 1.003, 1>)
    FrontFlat(array[4] { <0.74, 1.05>, <0.56, 1.38>, <-0.56, 1.38>, <-0.74, 1.05> }, -2.2, -1.2)
  }
  texture { T_DarkGlass }
}

// black window frames, as on a sports saloon
#declare WindowTrim = intersection {
  Inflate(House, HouseC, <1, 1.002, 1.004>)
  union {
    difference {
      SideFlat(array[9] { <0.85, 0.955>, <0.46, 1.215>, <0.09, 1.37>, <-0.12, 1.40>, <-0.7, 1.415>, <-1.07, 1.395>, <-1.28, 1.315>, <-1.46, 1.20>, <-1.30, 0.96> }, 3)
      SideFlat(array[8] { <0.80, 0.97>, <0.45, 1.20>, <0.09, 1.35>, <-0.12, 1.38>, <-0.7, 1.395>, <-1.05, 1.375>, <-1.25, 1.30>, <-1.40, 1.20> }, 4)
    }
    box { <-0.28, 0.9, -2>, <-0.20, 1.5, 2> }
  }
  texture { T_BlackPlastic }
}

// ---------------------------------------------------------------- details --
#declare Kidney = array[8] {
  <0.042, 0.527>, <0.036, 0.635>, <0.060, 0.709>, <0.156, 0.716>, <0.258, 0.703>, <0.276, 0.635>,
  <0.264, 0.534>, <0.156, 0.514>
}
#declare KidneyIn = array[8] {
  <0.062, 0.543>, <0.058, 0.635>, <0.074, 0.689>, <0.156, 0.696>, <0.240, 0.685>, <0.254, 0.635>,
  <0.245, 0.550>, <0.156, 0.535>
}

#declare Front = union {
  #for (Z, -1, 1, 2)
    // twin kidney grille: chrome surround with black vertical slats
    difference {
      FrontShape(Kidney, 2.20, 2.345)
      FrontShape(KidneyIn, 2.25, 2.5)
      texture { T_Chrome }
      scale <1, 1, Z>
    }
    intersection {
      FrontShape(KidneyIn, 2.20, 2.325)
      texture { T_Mesh }
      scale <1, 1, Z>
    }
    intersection {
      FrontShape(KidneyIn, 2.20, 2.335)
      union {
        #for (I, 0, 8)
          box { <2.2, 0.4, 0.075 + I * 0.021>, <2.34, 0.8, 0.082 + I * 0.021> }
        #end
      }
      texture { T_BlackPlastic }
      scale <1, 1, Z>
    }
    // headlamp: dark housing reaching to the kidneys, two light rings
    intersection {
      Inflate(BodyShape, BodyC, <1.004, 1, 1.004>)
      FrontFlat(array[5] { <0.29, 0.60>, <0.29, 0.69>, <0.55, 0.725>, <0.86, 0.71>, <0.80, 0.60> }, 2.0, 3)
      texture { T_BlackPlastic }
      scale <1, 1, Z>
    }
    object { RoundLamp(0.052) rotate y * 12 translate <2.27, 0.655, 0.40> scale <1, 1, Z> }
    object { RoundLamp(0.052) rotate y * 30 translate <2.19, 0.655, 0.58> scale <1, 1, Z> }
    torus { 0.054, 0.006 rotate 90 * z rotate y * 12 translate <2.277, 0.655, 0.40> texture { T_LampLens } finish { emission 1.2 } scale <1, 1, Z> }
    torus { 0.054, 0.006 rotate 90 * z rotate y * 30 translate <2.198, 0.655, 0.58> texture { T_LampLens } finish { emission 1.2 } scale <1, 1, Z> }
    // outer air intakes
    intersection {
      Inflate(BodyShape, BodyC, <1.005, 1, 1.003>)
      FrontFlat(array[4] { <0.55, 0.33>, <0.55, 0.47>, <0.80, 0.50>, <0.86, 0.33> }, 2.1, 3)
      texture { T_Mesh }
      scale <1, 1, Z>
    }
  #end
  // wide central intake
  intersection {
    Inflate(BodyShape, BodyC, <1.005, 1, 1>)
    FrontFlat(array[4] { <0.42, 0.31>, <0.40, 0.47>, <-0.40, 0.47>, <-0.42, 0.31> }, 2.1, 3)
    texture { T_Mesh }
  }
}

#declare SideTrim = union {
  // the character line along the flank
  intersection {
    Inflate(BodyShape, BodyC, <1.001, 1, 1.003>)
    box { <-2.0, 0.80, -2>, <1.9, 0.806, 2> }
    texture { pigment { color rgb 0.5 } finish { ambient 0 diffuse 0.5 } }
  }
  intersection {
    Inflate(BodyShape, BodyC, <1.001, 1, 1.004>)
    box { <-0.88, 0.26, -2>, <1.17, 0.33, 2> }
    texture { T_BlackPlastic }
  }
  #for (X, 0, 1)
    box { <-0.08 - X * 1.0, 0.88, -HalfW - 0.012>, <0.08 - X * 1.0, 0.90, HalfW + 0.012> texture { Paint } }
  #end
  object { Mirror(Paint) translate <0.74, 1.0, -0.80> }
}

#declare Shuts = union {
  #for (X, 0, 2)
    #local XX = (X = 0 ? 0.88 : (X = 1 ? -0.24 : -1.32));
    box { <XX - 0.003, 0.28, -2>, <XX + 0.003, 0.98, -HalfW + 0.006> }
    box { <XX - 0.003, 0.28, HalfW - 0.006>, <XX + 0.003, 0.98, 2> }
  #end
  texture { T_ArchLiner }
}

union {
  difference {
    object { BodyShape }
    ArchCuts(XF, XR, TyreR + 0.02, TyreR + 0.04, 2 * HalfW, 0.32)
    object { Shuts }
    texture { Paint }
  }
  object { House texture { Paint } }
  object { Windows }
  object { WindowTrim }
  object { Front }
  object { SideTrim }
  FourWheels(XF, XR, 0.77, TyreR, 0.225, 0.24, 5, texture { pigment { color rgb 0.36 } finish { ambient 0 diffuse 0.6 specular 0.8 roughness 0.01 metallic reflection 0.15 } })
}

// ---------------------------------------------------------------- scene ----
CarCamera(<5.6, 1.35, -5.2>, <0.88, 0.62, -0.68>, 35)
SoftLights(<-4, 12, -10>, 7, rgb 1.05, <9, 4, -8>, rgb 0.25)
SkyAndGround(rgb <0.22, 0.40, 0.72>, rgb <0.82, 0.87, 0.93>, rgb <0.30, 0.31, 0.32>)
